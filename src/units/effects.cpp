// Storage of the projectile and effect lists.
#include "units/effects.h"

TList<yBullet> BulletList;
TList<yBullet> BulletGroundList;
TList<yBullet> BulletAirList;
TList<ySprite> SpriteGroundList;
TList<ySprite> SpriteAirList;
TList<ySprite> SpriteTopList;
