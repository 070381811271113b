// Projectiles (yBullet): every shot in flight, from a rifle bullet to the
// missile and the sandworm's strike, with the lists that hold them, the
// area blast and the missile launch.
#pragma once
#include "world/object_list.h"

struct yUnit;

struct yBullet : Counted {
  ListLink linkAll, linkGround, linkAir;
  int Air = 0;
  int Class = 0;  // ShotKind
  float Speed = 0, Angle = 0;  // pixels per cycle; degrees, 0 right, 90 up
  float X = 0, Y = 0;
  int DX = 0, DY = 0;    // a shot's aimed displacement; the missile's target point
  float TX = 0, TY = 0;  // step per cycle
  int Damage = 0;
  int Secondary = -1;  // category that takes extra damage (0, 5: buildings); -1 none
  int SecondaryDamage = 0;
  int TTL = 0;
  int Owner = 0;  // ID of the shooter (0 for a missile)
  int SpriteArg = 0;
  int Target = 0;  // ID of the record followed; 0 none
  int AOE = 0;     // blast radius in pixels; 0 a single victim
  int Player = 0;  // ID of the shooting player

  // One flight step: homing, moving, striking, damage, effects, removal.
  void Calc();
  void Draw();
  // Leaves every list.
  void Remove();
};

extern TList<yBullet> BulletList;
extern TList<yBullet> BulletGroundList;
extern TList<yBullet> BulletAirList;
extern int gWormStrikes;  // sandworm strikes in flight

// Finds the pictures of projectiles in flight; call once they are loaded.
void fBindProjectilePictures();
// An area blast of radius r at world pixel (x, y): blasts and craters on the
// ground, each building under it hit once, every ground unit within reach.
void fAreaDamage(int r, int damage, int x, int y);
// The current player's missile from (x0, y0) toward (x1, y1).
void fLaunchMissile(int x0, int y0, int x1, int y1);
// A hit with damage d and secondary damage s on unit `victim`, as a
// projectile of `kind` fired by the unit with ID `shooter` makes it:
// terrain protection and exposure (ground units only), the damage, alarms
// and the retreat it may cause.
void fHitUnit(yUnit& victim, int d, int s, int kind, int shooter, bool ground);
