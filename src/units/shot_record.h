// The shot record: what a host tells its clients about each shot so that
// they fly the same projectile, and the list of records that exploded.
// Records arrive from a peer, so reading checks every value before the
// projectile factory sees it.
#pragma once
#include <string>

struct yBullet;

struct ShotRecord {
  int shooterID = 0, playerID = 0, air = 0, kind = 0;
  float speed = 0, angle = 0;
  int x = 0, y = 0, dx = 0, dy = 0;
  int damage = 0, secondary = -1, secondaryDamage = 0, aoe = 0, life = 0, spriteArg = 0, target = 0;
};

// The host's buffers for its clients: shots made and records exploded this
// cycle (filled only while hosting; the session sends and empties them).
extern std::string gOutShots, gOutExplosions;

// The packed form, in the order the clients read it.
std::string fPackShot(const ShotRecord& shot);
// Appends the shot to gOutShots while hosting.
void fRecordShot(const ShotRecord& shot);
void fRecordExplosion(int unitID, int playerID);
// Reads one shot from the front of a received body. False, with the body
// left as it was, when what is left is not a whole shot.
bool fReadShot(std::string& body, ShotRecord& shot);
// Whether a received shot may be flown: a known projectile kind, finite
// numbers, a start inside the map, an existing player, sane speed, life
// and damage.
bool fShotIsValid(const ShotRecord& shot);
// A client flies a received shot through its player's projectile factory;
// null (nothing made) when the shot is not valid.
yBullet* fFlyShot(const ShotRecord& shot);
