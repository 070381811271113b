// Projectiles (yBullet) and short-lived effects (ySprite), with the world
// lists that hold them. Their flight and drawing land with combat.
#pragma once
#include "world/object_list.h"

struct yBullet : Counted {
  ListLink linkAll, linkGround, linkAir;
  int Air = 0, Class = 0;
  float Speed = 0, Angle = 0;  // degrees
  float X = 0, Y = 0;
  int DX = 0, DY = 0;
  float TX = 0, TY = 0;  // step per cycle
  int Damage = 0, Secondary = 0, SecondaryDamage = 0, TTL = 0, Owner = 0, SpriteArg = 0, Target = 0, AOE = 0;
  int Player = 0;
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
