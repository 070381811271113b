// Projectiles (yBullet) and short-lived effects (ySprite), with the world
// lists that hold them. Their flight and drawing land with combat.
#pragma once
#include "world/object_list.h"

struct yBullet : Counted {
  ListLink linkAll, linkGround, linkAir;
  float X = 0, Y = 0;
  void Draw() {}
  void Calc() {}
};

struct ySprite : Counted {
  ListLink linkGround, linkAir;  // ground effects, or air / top effects
  float X = 0, Y = 0;
  void Draw() {}
  void Calc() {}
};

extern TList<yBullet> BulletList;
extern TList<yBullet> BulletGroundList;
extern TList<yBullet> BulletAirList;
extern TList<ySprite> SpriteGroundList;
extern TList<ySprite> SpriteAirList;
extern TList<ySprite> SpriteTopList;  // drawn after the sidebar, over everything
