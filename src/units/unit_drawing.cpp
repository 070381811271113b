// Unit and building drawing.
#include "units/unit_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "players/player.h"
#include "units/unit_catalogue.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/view.h"
#include "world/world_state.h"

// When nonzero, DrawUnit colours the local player's unselected units by health; selected units
// follow the blink from fSelectionLit instead.
int gShowHealth = 0;

namespace {

// The pictures bound to a unit code. The mask is tinted with the owner or health colour. The
// turret is drawn with its frame taken from the turret facing. All three are null until
// fBindUnitPictures runs.
struct UnitLayers {
  const Image* body = nullptr;
  const Image* mask = nullptr;
  const Image* turret = nullptr;
};

// offsetX and offsetY are unzoomed pixels added to the building's position before
// fDrawBuildingImage multiplies by gZoom.
struct BuildingLayers {
  const Image* body = nullptr;
  const Image* top = nullptr;  // turret picture drawn over the base
  const Image* mask = nullptr;
  int offsetX = 0, offsetY = 0;
};

// Both arrays are indexed directly by item code. fDrawUnitImage accepts only 0..kArmedHarvester
// and fDrawBuildingImage only 0..kFirstUnitCode-1. Codes that are never bound keep null pictures.
UnitLayers gUnitLayers[kArmedHarvester + 1];
BuildingLayers gBuildingLayers[kFirstUnitCode];
const Image *gSandHarvest, *gGuardTower, *gGuardTowerMask, *gShadowCarryall, *gShadowOrnithopter, *gFoundation,
    *gFlag, *gSmoke, *gCarots, *gWaypointMarker, *gDot, *gFrigate;
// Indexed left, up, right, down, the same order as the neighbours in fDrawWallJoins.
const Image* gWallNew[4];
const Image* gWallBad[4];

const Image* picture(const char* name) { return fPicture(name); }

// Gives every listed code the same pictures; a squad, for example, shares its soldier's sheet. A
// null mask or turret name leaves that layer null.
void bindUnit(std::initializer_list<int> codes, const char* body, const char* mask, const char* turret = nullptr) {
  for (int code : codes)
    gUnitLayers[code] = {picture(body), mask ? picture(mask) : nullptr, turret ? picture(turret) : nullptr};
}

// The arguments come as body, offsets, mask, top, while the struct stores body, top, mask; the
// brace order here matches the struct.
void bindBuilding(int code, const char* body, int ox, int oy, const char* mask = nullptr, const char* top = nullptr) {
  gBuildingLayers[code] = {picture(body), top ? picture(top) : nullptr, mask ? picture(mask) : nullptr, ox, oy};
}

// Either value may be absent. Every drawing entry point returns early on a null screen, and millis
// gives 0 without a clock.
Screen* screen() { return gPlatform.screen.get(); }
std::int64_t millis() { return gPlatform.clock ? gPlatform.clock->millisecs() : 0; }

// A strength of 0 or less gives ratio 0, so callers treat the record as fully damaged.
float ratioOf(const yUnit& u) {
  // Over-killed buildings and falling aircraft leave 0..1; clamp so the
  // blink period never divides by zero.
  return u.strength > 0 ? std::clamp(static_cast<float>(u.currentstrength) / u.strength, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// Damaged records blink faster. With gCycleStep 1, full health gives period 20 with 10 lit cycles,
// and ratio 0 gives period 10 with 5 lit. The max keeps the modulus at least 1 for large steps.
bool fSelectionLit(const yUnit& u) {
  const float ratio = ratioOf(u);
  const int period = std::max(1, static_cast<int>((static_cast<int>(10 * ratio + 10)) / gCycleStep));
  const float litTime = static_cast<int>(5 * ratio + 5) / gCycleStep;
  return gCycle % period < litTime;
}

namespace {

// Uses CurrentPlayer, not the drawn record's owner. Components are clamped into a byte, and the
// colour is black when CurrentPlayer is null.
Rgb ownerColour() {
  return CurrentPlayer ? Rgb{static_cast<std::uint8_t>(std::clamp(CurrentPlayer->Red, 0, 255)),
                             static_cast<std::uint8_t>(std::clamp(CurrentPlayer->Green, 0, 255)),
                             static_cast<std::uint8_t>(std::clamp(CurrentPlayer->Blue, 0, 255))}
                       : Rgb{};
}

// The revealed map is kept in blocks of 512 world pixels. Positions outside kRevealedBlocks in
// either direction count as unrevealed.
bool revealedAt(float x, float y) {
  const int bx = static_cast<int>(x / 512), by = static_cast<int>(y / 512);
  return bx >= 0 && by >= 0 && bx < kRevealedBlocks && by < kRevealedBlocks && rRevealed[bx][by] > 0;
}

}  // namespace

// Must run before any drawing, since the layer tables and shared pictures stay null until then.
// Some sheets serve several codes; the saboteur uses the infantry sheet, and the deviator uses the
// rocket launcher's.
void fBindUnitPictures() {
  bindUnit({kInfantry, kInfantrySquad, kSaboteur}, "units\\infantry.bmp", "units\\infantry-m.bmp");
  bindUnit({kTrooper, kTrooperSquad}, "units\\trooper.bmp", "units\\trooper-m.bmp");
  bindUnit({kVorhaskInfantry, kVorhaskSquad}, "units\\vorhask.bmp", "units\\vorhask-m.bmp");
  bindUnit({kWarrior, kWarriorSquad}, "units\\sandborninf.bmp", "units\\sandborninf-m.bmp");
  bindUnit({kTrike}, "units\\trike.bmp", "units\\trike-m.bmp");
  bindUnit({kRaider}, "units\\raider.bmp", "units\\raider-m.bmp");
  bindUnit({kQuad}, "units\\quad.bmp", "units\\quad-m.bmp");
  // Only the flak trike, tank and siege tank get a separate turret layer, drawn over the body in
  // fDrawUnitImage.
  bindUnit({kFlakTrike}, "units\\aatrike.bmp", "units\\aatrike-m.bmp", "units\\turretaa.bmp");
  bindUnit({kMTP}, "units\\mtp.bmp", "units\\mtp-m.bmp");
  bindUnit({kTank}, "units\\tank.bmp", "units\\tank-m.bmp", "units\\turretsmall.bmp");
  bindUnit({kSiegeTank}, "units\\siegetank.bmp", "units\\siegetank-m.bmp", "units\\turretlarge.bmp");
  bindUnit({kRocketLauncher, kDeviator}, "units\\rocketlauncher.bmp", "units\\rocketlauncher-m.bmp");
  bindUnit({kHarvester, kArmedHarvester}, "units\\harvester.bmp", "units\\harvester-m.bmp");
  bindUnit({kMCV}, "units\\mcv.bmp", "units\\mcv-m.bmp");
  bindUnit({kDevastator}, "units\\devastator.bmp", "units\\devastator-m.bmp");
  bindUnit({kSonicTank}, "units\\sonictank.bmp", "units\\sonictank-m.bmp");
  bindUnit({kDeathHand}, "units\\deathhand.bmp", "units\\deathhand-m.bmp");
  bindUnit({kCarryall}, "units\\carryall.bmp", "units\\carryall-m.bmp");
  bindUnit({kOrnithopter}, "units\\ornithopter.bmp", "units\\ornithopter-m.bmp");

  // Codes with no line here, such as the slab, keep null layers, so fDrawBuildingImage draws
  // nothing visible for them.
  bindBuilding(kConstructionYard, "buildings\\constructionyard.bmp", 8, 8);
  // The guard turret draws the shared turret base with the guard tower on top. Its mask frame
  // follows the turret facing, as with the other turrets.
  bindBuilding(kGuardTurret, "buildings\\turret.bmp", 0, 0, "buildings\\guardtower-m.bmp", "buildings\\guardtower.bmp");
  bindBuilding(kWall, "buildings\\wallnewsingle.bmp", 0, 0);
  bindBuilding(kWindtrap, "buildings\\windtrap.bmp", 8, 8);
  bindBuilding(kRefinery, "buildings\\refinery.bmp", 16, 8, "buildings\\refinery-m.bmp");
  bindBuilding(kSilo, "buildings\\silo.bmp", 8, 8);
  bindBuilding(kOutpost, "buildings\\outpost.bmp", 8, 8);
  bindBuilding(kTradingPost, "buildings\\tradingpost.bmp", 0, 0, "buildings\\tradingpost-m.bmp");
  bindBuilding(kLightFactory, "buildings\\lightfactory.bmp", 8, 8);
  bindBuilding(kBarracks, "buildings\\barracks.bmp", 8, 8);
  bindBuilding(kWOR, "buildings\\wor.bmp", 8, 8);
  bindBuilding(kGunTurret, "buildings\\turret.bmp", 0, 0, "buildings\\gunturret-m.bmp");
  bindBuilding(kHeavyFactory, "buildings\\heavyfactory.bmp", 16, 8);
  bindBuilding(kHiTechFactory, "buildings\\hitechfactory.bmp", 16, 8);
  bindBuilding(kRepairFacility, "buildings\\repairfacility.bmp", 16, 8);
  bindBuilding(kRocketTurret, "buildings\\turret.bmp", 0, 0, "buildings\\rocketturret-m.bmp",
               "buildings\\rocketturret.bmp");
  bindBuilding(kHouseOfQel, "buildings\\qel.bmp", 8, 8, "buildings\\qel-m.bmp");
  bindBuilding(kStarport, "buildings\\starport.bmp", 16, 16, "buildings\\starport-m.bmp");
  bindBuilding(kPalace, "buildings\\palace.bmp", 16, 16);

  gSandHarvest = picture("units\\sandharvest.bmp");
  gGuardTower = picture("buildings\\guardtower.bmp");
  gGuardTowerMask = picture("buildings\\guardtower-m.bmp");
  gShadowCarryall = picture("units\\shadowcarryall.bmp");
  gShadowOrnithopter = picture("units\\shadowornithopter.bmp");
  gFoundation = picture("buildings\\foundation.bmp");
  gFlag = picture("pics\\flag.bmp");
  gSmoke = picture("explosions\\damaged.bmp");
  gCarots = picture("pics\\carots.bmp");
  gWaypointMarker = picture("pics\\cursoractive.bmp");
  gDot = picture("explosions\\particle.bmp");
  gFrigate = picture("units\\frigate.bmp");
  // The side names follow the same left, up, right, down order that fDrawWallJoins uses for its
  // neighbours.
  const char* sides[4] = {"left", "up", "right", "down"};
  for (int i = 0; i < 4; ++i) {
    gWallNew[i] = fPicture(std::string("buildings\\wallnew") + sides[i] + ".bmp");
    gWallBad[i] = fPicture(std::string("buildings\\wallbad") + sides[i] + ".bmp");
  }
}

// Exactly full health is white. Below that, 0.7 gives green, 0.5 gives yellow and 0.2 gives red.
// Out-of-range ratios are clamped first.
Rgb fHealthColour(float ratio) {
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  if (ratio == 1.0f) return {255, 255, 255};
  if (ratio < 0.33f) return {255, 0, 0};
  if (ratio < 0.66f) return {255, 255, 32};
  return {0, 255, 80};
}

// Invisible 0 and 1 mean seen, except a foot soldier standing on crag while not fighting.
// Invisible 2 means seen only while fighting, and any other value means hidden.
void fUpdateVisibility(yUnit& u) {
  const bool fighting = u.UnderAttack > 0 || u.Attacking > 0;
  if (u.category == kBuilding && u.Buildtimer > 0) return;  // a site keeps its last value
  switch (u.Invisible) {
    case 0:
    case 1: {
      u.Visible = 1;
      if (u.isFoot()) {
        // XCell and YCell are in world pixels; dividing by 16 gives the grid indices that rTerrain
        // uses.
        const int cx = u.XCell / 16, cy = u.YCell / 16;
        const bool inCrag = fInGrid(cx, cy) && rTerrain[cx][cy] == kTerrainCrag;
        if (inCrag && !fighting) u.Visible = 0;
      }
      break;
    }
    case 2: u.Visible = fighting ? 1 : 0; break;
    default: u.Visible = 0; break;
  }
}

// The checks run in order. An unrevealed position is never drawn. An aircraft is drawn only while
// its Parent is 0, and a non-building with Flying of 2 or more is skipped. The local faction
// always sees its own records.
bool fShouldDraw(const yUnit& u) {
  if (!revealedAt(u.XLoc, u.YLoc)) return false;
  if (u.category == kAircraft) return u.Parent == 0;
  if (u.category != kBuilding && u.Flying >= 2) return false;
  if (u.faction == gLocalFaction) return true;
  // Zoomed out, foot soldiers are too small to pick out without detection.
  // Drawing only: what the simulation may target never depends on one screen.
  const bool tooSmall = u.isFoot() && gZoom < 1.0f && !gDetectPSM;
  if (u.Visible && !tooSmall) return true;
  const yPlayer* local = fPlayerByID(LocalPlayerID);
  return local && local->Faction == kNoHouse;  // an observer sees everything
}

namespace {
// How far a record's pictures reach from its position, in world pixels.
// Ground units: the widest sheet (40 x 26), the smoke 11 pixels up, flags
// and terrain marks, a foot soldier's offset. Buildings, from the top-left
// cell's centre: bodies up to 48 x 48 drawn 16 pixels in, foundations,
// flags and smoke over the footprint. Aircraft: a 24 x 24 sheet turned any
// way, its shadow further off the higher it flies.
constexpr float kGroundUnitReach = 36, kBuildingReach = 56, kAircraftReach = 18;

// Culls before drawing, using each category's reach from its own anchor. For example, a ground
// unit of Size 20 uses max(36, 44) = 44. An aircraft with Velocity 50000 and gCycleStep 1 has
// shadow 26, giving reach 44. This matches the shadow offset in fDrawUnitImage.
bool inView(const yUnit& u) {
  // Buildings are anchored at their top-left cell (XCell, YCell), not at XLoc and YLoc.
  if (u.category == kBuilding) return fInView(static_cast<float>(u.XCell), static_cast<float>(u.YCell), kBuildingReach);
  if (u.category == kAircraft) {
    const float altitude = u.Velocity / 10000.0f;
    const float shadow = std::fabs(altitude * 5 / gCycleStep) + 1;
    return fInView(u.XLoc, u.YLoc, kAircraftReach + shadow);
  }
  return fInView(u.XLoc, u.YLoc, std::max(kGroundUnitReach, 2.0f * u.Size + 4));
}
}  // namespace

// Dispatches by kind. Aircraft pass their unzoomed screen position, with Active as the picture
// frame and altitude in the turret argument. Foot sheets hold eight facings per walk picture, so
// the frame is Facing + picture * 8.
void fDrawInView(yUnit& u) {
  if (!inView(u) || !fShouldDraw(u)) return;
  if (u.category == kBuilding) {
    u.DrawBuilding();
  } else if (u.category == kAircraft) {
    fDrawUnitImage(u.Index, 1, u.XLoc - gCameraX, u.YLoc - gCameraY, u.Facing, CurrentPlayer->Red,
                   CurrentPlayer->Green, CurrentPlayer->Blue, u.Active, u.Velocity / 10000.0f, 1);
  } else if (u.isFoot()) {
    const PixelOffset at = fFootOffset(u);
    u.DrawUnit(u.Facing + u.WalkPicture() * 8, at.x, at.y);
  } else {
    u.DrawUnit(u.Facing, 0, 0);
  }
}

// alpha >= 0 means alpha blending. A negative alpha means light blending at full opacity, which
// callers use for health colours. When powered is not 1, the body is drawn at grey 128 and the
// mask at half colour. extra is the carryall's picture or the harvester's harvesting flag.
void fDrawUnitImage(int code, float alpha, float x, float y, int frame, int red, int green, int blue, int extra,
                    float turret, int powered) {
  Screen* s = screen();
  if (!s || code < 0 || code > kArmedHarvester) return;
  const UnitLayers& layers = gUnitLayers[code];
  if (alpha >= 0) {
    s->setBlend(BlendMode::Alpha);
    s->setAlpha(alpha);
  } else {
    s->setBlend(BlendMode::Light);
    s->setAlpha(1);
  }
  const int body = powered == 1 ? 255 : 128;
  const int maskR = powered == 1 ? red : red / 2, maskG = powered == 1 ? green : green / 2,
            maskB = powered == 1 ? blue : blue / 2;
  if (code == kCarryall || code == kOrnithopter) {
    // Aircraft are drawn facing right and turned; the shadow falls lower the higher they fly.
    const float rotation = static_cast<float>(frame - frame % 6);
    const int picFrame = code == kCarryall ? extra : static_cast<int>(std::fmod(gCycle * gCycleStep / 5.0f, 3.0f));
    const float bx = static_cast<float>(static_cast<int>(x * gZoom)), by = static_cast<float>(static_cast<int>(y * gZoom));
    // The shadow sits further off as altitude rises. With altitude 5 and gCycleStep 1, it is
    // offset 11 pixels right and 26 down before zoom.
    const float sx = static_cast<float>(static_cast<int>((turret * 2 / gCycleStep + x + 1) * gZoom));
    const float sy = static_cast<float>(static_cast<int>((turret * 5 / gCycleStep + y + 1) * gZoom));
    s->setRotation(rotation);
    // The current alpha is saved so the shadow's 0.3 does not carry over to the body and mask.
    const float bodyAlpha = s->state().alpha;
    s->setAlpha(0.3f);
    s->setColor(255, 255, 255);
    s->drawImage(code == kCarryall ? gShadowCarryall : gShadowOrnithopter, sx, sy, picFrame);
    s->setAlpha(bodyAlpha);
    s->setColor(body, body, body);
    s->drawImage(layers.body, bx, by, picFrame);
    s->setColor(maskR, maskG, maskB);
    s->drawImage(layers.mask, bx, by, picFrame);
    s->setRotation(0);
    s->setColor(255, 255, 255);
    return;
  }
  s->setColor(body, body, body);
  s->drawImage(layers.body, x, y, frame);
  s->setColor(maskR, maskG, maskB);
  s->drawImage(layers.mask, x, y, frame);
  s->setColor(body, body, body);
  if (layers.turret) s->drawImage(layers.turret, x, y, static_cast<int>(turret));
  // The sand dust uses the body frame plus 8 times a picture in 0..2, which advances every
  // fCycles(20) cycles.
  if ((code == kHarvester || code == kArmedHarvester) && extra > 0)
    s->drawImage(gSandHarvest, x, y, frame + 8 * static_cast<int>(std::fmod(gCycle / fCycles(20), 3)));
  // The armed harvester also carries a guard tower, drawn 4 zoomed pixels higher. It uses the
  // turret frame, with its mask in the owner colour.
  if (code == kArmedHarvester) {
    const float ty = y - 4 * gZoom;
    s->drawImage(gGuardTower, x, ty, static_cast<int>(turret));
    s->setColor(maskR, maskG, maskB);
    s->drawImage(gGuardTowerMask, x, ty, static_cast<int>(turret));
    s->setColor(body, body, body);
  }
  s->setRotation(0);
  s->setColor(255, 255, 255);
}

// Draws a join toward each orthogonal neighbour whose wall state is 1 (new) or 2 (bad). Cells
// outside 1..gMapWidth and 1..gMapHeight draw nothing.
void fDrawWallJoins(int cx, int cy, float x, float y) {
  Screen* s = screen();
  if (!s || cx < 1 || cy < 1 || cx > gMapWidth || cy > gMapHeight) return;
  const int neighbours[4][2] = {{cx - 1, cy}, {cx, cy - 1}, {cx + 1, cy}, {cx, cy + 1}};
  for (int i = 0; i < 4; ++i) {
    const int wall = rWall[neighbours[i][0]][neighbours[i][1]];
    if (wall == 1) s->drawImage(gWallNew[i], x, y);
    else if (wall == 2) s->drawImage(gWallBad[i], x, y);
  }
}

// Power sets the base grey: 255 when powered, 96 otherwise. A negative alpha switches to light
// blending and replaces the grey with the given colour, which the callers use for health display.
void fDrawBuildingImage(int code, float alpha, float x, float y, int red, int green, int blue, int powered,
                        int active, int turret, int repairFrame) {
  Screen* s = screen();
  if (!s || code < 0 || code >= kFirstUnitCode) return;
  const BuildingLayers& layers = gBuildingLayers[code];
  int base = powered == 1 ? 255 : 96;
  Rgb colour{static_cast<std::uint8_t>(base), static_cast<std::uint8_t>(base), static_cast<std::uint8_t>(base)};
  // A turret of -1 turns the whole picture red and then draws turret frame 0.
  if (turret == -1) {  // the placement preview
    colour = {200, 0, 0};
    turret = 0;
  }
  if (alpha >= 0) {
    s->setBlend(BlendMode::Alpha);
    s->setAlpha(std::fabs(alpha));
  } else {
    s->setBlend(BlendMode::Light);
    s->setAlpha(1);
    colour = {static_cast<std::uint8_t>(std::clamp(red, 0, 255)), static_cast<std::uint8_t>(std::clamp(green, 0, 255)),
              static_cast<std::uint8_t>(std::clamp(blue, 0, 255))};
  }
  s->setColor(colour.r, colour.g, colour.b);
  const float px = (x + layers.offsetX) * gZoom, py = (y + layers.offsetY) * gZoom;
  const bool hasJoins = code == kGuardTurret || code == kWall || code == kGunTurret || code == kRocketTurret;
  // x and y are screen offsets from the top-left cell, so adding the camera and 8 before dividing
  // gives that cell's index. For example, a world x of 160 gives (160 + 8) / 16 = 10.
  const int cellX = static_cast<int>(x + gCameraX + 8) / 16, cellY = static_cast<int>(y + gCameraY + 8) / 16;
  // Turrets draw their joins before the body, which then covers them. A wall draws its joins after
  // its own body.
  if (hasJoins && code != kWall) fDrawWallJoins(cellX, cellY, px, py);
  int frame = 0;
  // The outpost steps through 4 frames every 30 cycles; the repair facility takes its frame from
  // the owner's RepairUnits.
  if (code == kOutpost) frame = (gCycle / 30) % 4;
  if (code == kRepairFacility) frame = repairFrame;
  s->drawImage(layers.body, px, py, frame);
  if (code == kWall) fDrawWallJoins(cellX, cellY, px, py);
  if (layers.top) s->drawImage(layers.top, px, py, turret);
  if (code == kWindtrap) {
    // The windtrap's vanes pulse; negative parts of the wave read as dark.
    const double wave = std::sin(gCycle * 3.14159265358979323846 / 180.0);
    s->setColor(static_cast<int>(160 * wave), static_cast<int>(160 * wave), static_cast<int>(255 * wave));
    // The windtrap mask is looked up by name on every draw instead of coming from the layer table.
    s->drawImage(fPicture("buildings\\windtrap-m.bmp"), px, py);
    s->setColor(colour.r, colour.g, colour.b);
  }
  if (layers.mask) {
    const bool turretMask = code == kGuardTurret || code == kGunTurret || code == kRocketTurret;
    int maskFrame = turretMask ? turret : 0;
    // Turret masks follow the turret frame. An active refinery or starport animates its mask
    // through 4 frames every 20 cycles.
    if ((code == kRefinery || code == kStarport) && active != 0) maskFrame = (gCycle / 20) % 4;
    if (powered == 1) s->setColor(red, green, blue);
    else s->setColor(red / 2, green / 2, blue / 2);
    s->drawImage(layers.mask, px, py, maskFrame);
  }
  // Resets alpha, blend and colour so the next drawing starts from plain defaults.
  s->setAlpha(1);
  s->setBlend(BlendMode::Alpha);
  s->setColor(255, 255, 255);
}

// dx and dy are world-pixel offsets added to XLoc and YLoc, such as a foot soldier's place within
// its cell. The frame selects the sheet picture.
void yUnit::DrawUnit(int frame, int dx, int dy) {
  Screen* s = screen();
  if (!s) return;
  const float ratio = ratioOf(*this);
  const float wx = XLoc + dx, wy = YLoc + dy;
  if (!Visible) {
    // Only the owner or an observer sees it: a grey shadow marks it as hidden.
    s->setBlend(BlendMode::Shade);
    s->setColor(192, 192, 192);
    s->drawOval((wx - 2 * Size - gCameraX) * gZoom, (wy - 2 * Size - gCameraY) * gZoom, 4.0f * Size, 4.0f * Size);
    s->setColor(255, 255, 255);
    s->setBlend(BlendMode::Alpha);
  }
  float alpha = 1;
  Rgb colour = ownerColour();
  // A selected unit blinks in its health colour. An unselected one shows health only when it
  // belongs to the local player and gShowHealth is set.
  const bool healthShown = Selected ? fSelectionLit(*this) : (owner == LocalPlayerID && gShowHealth);
  if (healthShown) {
    alpha = -1;
    colour = fHealthColour(ratio);
  }
  const float x = static_cast<float>(static_cast<int>((wx - gCameraX) * gZoom));
  const float y = static_cast<float>(static_cast<int>((wy - gCameraY) * gZoom));
  fDrawUnitImage(Index, alpha, x, y, frame, colour.r, colour.g, colour.b, Harvesting, static_cast<float>(TurretFacing),
                 Powered);
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(1);
  // Smoke marks vehicles below 0.66 health while under attack; foot soldiers never smoke.
  if (!isFoot() && ratio < 0.66f && UnderAttack > 0)
    s->drawImage(gSmoke, x - 2 * gZoom, y - 11 * gZoom, static_cast<int>(std::fmod(gCycle / fCycles(20), 4)));
  const int cx = XCell / 16, cy = YCell / 16;
  if (fInGrid(cx, cy)) {
    if (rTerrain[cx][cy] == kTerrainCrag) s->drawImage(gCarots, x - 6 * gZoom, y - 6 * gZoom, 1);
    else if (rTerrain[cx][cy] == kTerrainDunes) s->drawImage(gCarots, x - 6 * gZoom, y - 6 * gZoom, 0);
  }
  // Adding ID offsets each unit's blink, so retreating units do not flash in unison.
  if (Order == kOrderRetreat && (gCycle + ID) % 40 < 20) {
    s->setColor(255, 255, 0);
    s->drawImage(gFlag, x, y - 6 * gZoom, static_cast<int>((millis() / fCycles(50)) % 4));
  }
  s->setAlpha(1);
  s->setRotation(0);
  s->setColor(255, 255, 255);
}

// Draws at the top-left cell. While the building is selected, it uses light blending for the first
// 6 / gCycleStep cycles of each fCycles(20).
void yUnit::DrawBuilding() {
  Screen* s = screen();
  if (!s) return;
  const float x = static_cast<float>(static_cast<int>(XCell - gCameraX));
  const float y = static_cast<float>(static_cast<int>(YCell - gCameraY));
  const float ratio = ratioOf(*this);
  s->setRotation(0);
  const bool flash = Selected && gCycle % fCycles(20) < 6 / gCycleStep;
  s->setBlend(flash ? BlendMode::Light : BlendMode::Alpha);
  s->setAlpha(1);
  float alpha = 1;
  if (Buildtimer > 0) {
    // Each footprint cell shows a foundation; the owner sees the building rise.
    static const int kOrder2x2[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static const int kOrder3x2[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}};
    static const int kOrder3x3[9][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 1}, {1, 2}, {2, 2}};
    // CellSize picks the foundation order. Anything other than 9 or 6 uses the 2 x 2 order, and
    // sizes below 4, the 1-cell pieces and the slab, draw one foundation.
    const int(*cells)[2] = CellSize == 9 ? kOrder3x3 : CellSize == 6 ? kOrder3x2 : kOrder2x2;
    const int count = CellSize >= 4 ? CellSize : 1;
    s->setColor(255, 255, 255);
    for (int k = 0; k < count; ++k)
      s->drawImage(gFoundation, (x + 16 * cells[k][0]) * gZoom, (y + 16 * cells[k][1]) * gZoom, (ID % 12 + k) % 12);
    const yPlayer* o = fPlayerByID(owner);
    // A human owner sees the building fade in. For example, Buildtimer 30 of Buildtime 120 gives
    // alpha 0.75. Any other owner gets alpha 0. The max keeps a Buildtime of 0 from dividing by
    // zero.
    alpha = o && o->Human == 1 ? 1.0f - static_cast<float>(Buildtimer) / std::max(Buildtime, 1) : 0.0f;
  }
  Rgb colour = ownerColour();
  // A lit selection overrides the construction alpha with -1 and the health colour.
  if (Selected && fSelectionLit(*this)) {
    alpha = -1;
    colour = fHealthColour(ratio);
  }
  const yPlayer* o = fPlayerByID(owner);
  fDrawBuildingImage(Index, alpha, x, y, colour.r, colour.g, colour.b, Powered, Active, TurretFacing,
                     o ? o->RepairUnits : 0);
  s->setBlend(BlendMode::Alpha);
  // Flags appear only on finished buildings, one pixel right of the stored offset. A building with
  // neither offset shown gets none.
  if (Buildtimer == 0) {
    const Rgb own = ownerColour();
    s->setColor(own.r, own.g, own.b);
    const int flagFrame = static_cast<int>((millis() / 50) % 4);
    for (int which = 1; which <= 2; ++which) {
      FlagOffset flag = fItemFlag(Index, which);
      if (flag.shown()) s->drawImage(gFlag, (x + flag.x + 1) * gZoom, (y + flag.y) * gZoom, flagFrame);
    }
    s->setColor(255, 255, 255);
  }
  if (ratio < 0.5f && UnderAttack > 0) {
    // The smoke position depends on size. For example, CellSize 6 gives 14 pixels right and 3 up;
    // CellSize 9 gives 14 right and 5 down.
    const int ox = CellSize == 1 ? -2 : CellSize == 4 ? 6 : 14;
    const int oy = CellSize == 1 ? -11 : CellSize == 9 ? 5 : -3;
    s->setAlpha(0.65f);
    s->drawImage(gSmoke, (x + ox) * gZoom, (y + oy) * gZoom, static_cast<int>(std::fmod(gCycle / fCycles(20), 4)));
    s->setAlpha(1);
  }
}

namespace {
// Spacing of the moving dots along a waypoint segment of length d.
float dotGap(float d, float n) {
  // Splits d into whole parts of at least n. For example, d 200 and n 80 give 2 parts and a gap of
  // 100. A segment shorter than n gets one gap of d, and d 0 gives 0, which the caller raises to
  // 0.1.
  const int parts = static_cast<int>(d / n);
  return parts == 0 ? d : n + std::fmod(d, n) / parts;
}
}  // namespace

// Works in screen pixels at scale 1 and restores gZoom at the end. Each segment starts where the
// previous one ended, with the first starting at the unit.
void yUnit::DrawWaypoints() {
  Screen* s = screen();
  if (!s) return;
  s->setScale(1, 1);
  s->setAlpha(1);
  float fromX = static_cast<float>(static_cast<int>((XLoc - gCameraX) * gZoom));
  float fromY = static_cast<float>(static_cast<int>((YLoc - gCameraY) * gZoom));
  for (ListWalk<yWaypoint> walk(listWaypoint); yWaypoint* w = walk.next();) {
    // Skips orders up to kOrderStop and any waypoint with a zero coordinate. The next kept segment
    // then starts from the last drawn point.
    if (w->Order <= kOrderStop || w->X == 0 || w->Y == 0) continue;
    s->setBlend(BlendMode::Light);
    // Orders not listed here keep whatever colour the previous segment set.
    switch (w->Order) {
      case kOrderMove: s->setColor(128, 128, 128); break;
      case kOrderAttack: s->setColor(255, 0, 0); break;
      case kOrderPatrol: s->setColor(0, 255, 0); break;
      case kOrderHarvest: s->setColor(255, 128, 0); break;
      case kOrderRetreat: s->setColor(255, 255, 0); break;
      case kOrderAirlift: s->setColor(0, 0, 255); break;
      default: break;
    }
    const float toX = (w->X - gCameraX) * gZoom, toY = (w->Y - gCameraY) * gZoom;
    s->drawLine(fromX, fromY, toX, toY);
    s->drawImage(gWaypointMarker, toX, toY);
    // Moving dots are drawn on every segment except the waypoint whose ID equals the unit's
    // OrderID.
    if (w->ID != OrderID) {
      const float d = std::hypot(toX - fromX, toY - fromY);
      const float gap = dotGap(d, 80) + 0.1f;
      const float shift = std::fmod(2 * gCycleStep * gCycle, gap);
      // The gap is never below 0.1 pixel, so a segment has a bounded number of dots.
      for (float t = 0; t < d; t += gap) {
        // Adding the shift and wrapping by the segment length makes the dots crawl along the line
        // over time.
        const float along = std::fmod(t + shift, std::max(d, 0.1f));
        s->drawImage(gDot, fromX + (toX - fromX) * along / std::max(d, 0.1f),
                     fromY + (toY - fromY) * along / std::max(d, 0.1f));
      }
    }
    fromX = toX;
    fromY = toY;
  }
  s->setScale(gZoom, gZoom);
  s->setColor(255, 255, 255);
}

// Draws a half-transparent ghost of the unit with a 16 x 2 progress bar 9 pixels below it. For
// example, progress 0.25 fills 4 zoomed pixels; values outside 0..1 are clamped.
void fDrawOrderMarker(int code, float x, float y, float progress, const Rgb& colour) {
  Screen* s = screen();
  if (!s || !revealedAt(x, y) || !fInView(x, y, kGroundUnitReach)) return;
  const float sx = static_cast<float>(static_cast<int>((x - gCameraX) * gZoom));
  const float sy = static_cast<float>(static_cast<int>((y - gCameraY) * gZoom));
  fDrawUnitImage(code, 0.5f, sx, sy, 0, colour.r, colour.g, colour.b, 0, 0, 1);
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(0.8f);
  s->setColor(0, 0, 0);
  s->drawRect(sx - 8 * gZoom, sy + 9 * gZoom, 16 * gZoom, 2 * gZoom);
  s->setColor(colour.r, colour.g, colour.b);
  s->drawRect(sx - 8 * gZoom, sy + 9 * gZoom, 16 * gZoom * std::clamp(progress, 0.0f, 1.0f), 2 * gZoom);
  s->setAlpha(1);
  s->setColor(255, 255, 255);
}

// Does nothing until fBindUnitPictures has loaded the frigate picture. Scale and alpha are reset
// to 1 after drawing.
void fDrawFrigate(float x, float y, float scale, float alpha) {
  Screen* s = screen();
  if (!s || !gFrigate) return;
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(alpha);
  s->setScale(scale, scale);
  s->drawImage(gFrigate, (x - gCameraX) * gZoom, (y - gCameraY) * gZoom);
  s->setScale(1, 1);
  s->setAlpha(1);
}

// Lets other files use the same 512-pixel block test that culls units and order markers here.
bool fRevealedAt(float x, float y) { return revealedAt(x, y); }
