// Short-lived effects (ySprite): impact bursts, craters, tracks, wrecks,
// bodies, blasts, debris, flak clouds, worm trails, spice blows and order
// markers, on the ground, air and top lists. They only show what happened;
// the one thing an effect does to the world is a blast breaking a slab.
#pragma once
#include "world/object_list.h"

// The kinds an effect is made as (the first argument of ySprite::CreateIt).
enum EffectKind : int {
  kEffectImpact = 0,     // a = projectile kind (2 for the secondary puff)
  kEffectCrater = 1,     // a = terrain code, e = damage
  kEffectWormTrail = 2,  // a = 1 when the strike moves upward
  kEffectBlast = 3,      // breaks any slab where it goes off
  kEffectWreck = 4,      // a = wreck, body (200..299) or plane wreck (300..) class, e = life
  kEffectTrack = 5,      // a = facing
  kEffectDebris = 6,
  kEffectSpiceBlow = 7,
  kEffectFlakFire = 8,   // e = the turret's facing
  kEffectOrderMarker = 9,
};
// The picture class of every order marker: the kind takes no a.
inline constexpr int kOrderMarkerClass = 99;

struct ySprite : Counted {
  ListLink linkGround, linkAir;  // ground effects, or air / top effects
  int Class = 0;                 // picture (see the table in effects.cpp)
  int Red = 255, Green = 255, Blue = 255;
  float X = 0, Y = 0;  // world pixels
  float TX = 0;        // frame of a flak cloud
  int Tick = 0;        // length of one frame; the clock runs down by the cycle step
  int Ticker = 0;      // time left in the current frame
  int Frame = 0, Frames = 0;
  int Facing = 0;  // frame or rotation for some classes

  // Makes an effect of a kind at world pixel (x, y) and puts it on its list.
  static ySprite* CreateIt(int kind, int a, int x, int y, int e, int red = 255, int green = 255, int blue = 255);
  // One cycle: the frame clock; an effect leaves its list after its last frame.
  void Calc();
  void Draw();
};

extern TList<ySprite> SpriteGroundList;
extern TList<ySprite> SpriteAirList;
extern TList<ySprite> SpriteTopList;  // drawn after the sidebar, over everything

// Finds the pictures effects and projectiles draw; call once they are loaded.
void fBindEffectPictures();
// Empties the three effect lists (the world is reset).
void fClearEffects();
