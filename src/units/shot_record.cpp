// Shot and explosion records for network clients: packing, reading and
// checking.
#include "units/shot_record.h"

#include <cmath>

#include "net/net_pack.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/projectile.h"
#include "world/world_state.h"

// Records are appended back to back with no separator or count, so a reader finds each record's
// end only by reading its fields in order.
std::string gOutShots, gOutExplosions;

namespace {

// fReadShot looks ahead for 6 + 11 = 17 fields: four integers, speed, angle, then these eleven.
// This must stay equal to the length of the integer loops in fPackShot and fReadShot.
constexpr int kIntegersAfterFloats = 11;
constexpr float kMaxSpeed = 512;  // pixels per cycle; a flak shell may fly its whole range in one
constexpr int kMaxLife = 3600;     // cycles: two minutes of flight
constexpr int kMaxAreaOfEffect = 256;
constexpr int kMaxDamage = 1 << 20;  // far above any weapon's, low enough that doubling never overflows

// Lists every kind a received record may name. Any other value, including one for a kind added
// elsewhere, makes fShotIsValid drop the shot.
bool knownKind(int kind) {
  switch (kind) {
    case kShotMachineGun: case kShotSmallMissile: case kShotCannon: case kShotRocket: case kShotLauncherRocket:
    case kShotSonic: case kShotPlasma: case kShotGas: case kShotFlak: case kShotDeathHand: case kShotRifle:
    case kShotHomingRocketAA: case kShotTurretCannon: case kShotTurretGun: case kShotAirMissile:
    case kShotHomingMissileAA: case kShotWormStrike: return true;
    default: return false;
  }
}

}  // namespace

// The field order here is the order fReadShot takes them in, so a change on one side must be made
// on the other.
std::string fPackShot(const ShotRecord& s) {
  std::string out = TNetPack::ZInt(s.shooterID) + TNetPack::ZInt(s.playerID) + TNetPack::ZInt(s.air) +
                    TNetPack::ZInt(s.kind) + TNetPack::ZFloat(s.speed) + TNetPack::ZFloat(s.angle);
  for (int v : {s.x, s.y, s.dx, s.dy, s.damage, s.secondary, s.secondaryDamage, s.aoe, s.life, s.spriteArg, s.target})
    out += TNetPack::ZInt(v);
  return out;
}

void fRecordShot(const ShotRecord& shot) {
  if (gNetHost) gOutShots += fPackShot(shot);
}

// Two integers per entry, unit ID then player ID. Nothing is added unless this machine is hosting.
void fRecordExplosion(int unitID, int playerID) {
  if (gNetHost) gOutExplosions += TNetPack::ZInt(unitID) + TNetPack::ZInt(playerID);
}

bool fReadShot(std::string& body, ShotRecord& s) {
  // Check that a whole record is there before taking anything.
  std::string_view rest = body;
  // The look-ahead runs on a view, so a short or damaged record leaves body untouched. A length of
  // zero or less means the field is not all there.
  for (int i = 0; i < 6 + kIntegersAfterFloats; ++i) {
    const int length = TNetPack::VarLenStrLen(rest);
    if (length <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(length));
  }
  // Only now is the body consumed, field by field, in the packing order.
  s.shooterID = TNetPack::XInt(body);
  s.playerID = TNetPack::XInt(body);
  s.air = TNetPack::XInt(body);
  s.kind = TNetPack::XInt(body);
  s.speed = TNetPack::XFloat(body);
  s.angle = TNetPack::XFloat(body);
  for (int* v : {&s.x, &s.y, &s.dx, &s.dy, &s.damage, &s.secondary, &s.secondaryDamage, &s.aoe, &s.life, &s.spriteArg,
                 &s.target})
    *v = TNetPack::XInt(body);
  return true;
}

bool fShotIsValid(const ShotRecord& s) {
  // The checks start with the kind and the finite floats, so the range checks below never compare
  // NaN.
  if (!knownKind(s.kind) || !std::isfinite(s.speed) || !std::isfinite(s.angle)) return false;
  if (s.speed < 0 || s.speed > kMaxSpeed || s.angle < -720 || s.angle > 720) return false;
  // The start may lie one cell past the map edge: on a map 64 cells wide, x up to 1040 passes.
  if (s.x < 0 || s.y < 0 || s.x > (gMapWidth + 1) * 16 || s.y > (gMapHeight + 1) * 16) return false;
  if (s.life < 0 || s.life > kMaxLife || s.aoe < 0 || s.aoe > kMaxAreaOfEffect) return false;
  // Secondary runs from -1 (none) to 5, the range of building categories the projectile uses.
  if (s.secondary < -1 || s.secondary > 5) return false;
  if (s.damage < 0 || s.damage > kMaxDamage || s.secondaryDamage < 0 || s.secondaryDamage > kMaxDamage) return false;
  // The player lookup comes last and is repeated in fFlyShot, which relies on it being non-null.
  return fPlayerByID(s.playerID) != nullptr;
}

yBullet* fFlyShot(const ShotRecord& s) {
  if (!fShotIsValid(s)) return nullptr;
  yPlayer* player = fPlayerByID(s.playerID);
  // Only the low byte of air reaches the factory.
  return player->Bullet(s.air & 255, s.kind, s.speed, s.angle, static_cast<float>(s.x), static_cast<float>(s.y), s.dx,
                        s.dy, s.damage, s.secondary, s.secondaryDamage, s.life, s.shooterID, s.spriteArg, s.target,
                        s.aoe);
}
