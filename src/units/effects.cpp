// Effects: how each kind is made (picture class, frames, frame length,
// list), the frame clock, and drawing by class.
#include "units/effects.h"

#include <algorithm>

#include "platform/platform.h"
#include "units/codes.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world_state.h"

// Effects drawn on the ground: craters, tracks, worm trails, debris and the wrecks of bodies and
// planes.
TList<ySprite> SpriteGroundList;
// The default list: impacts, blasts, spice blows, flak fire and the shorter wrecks.
TList<ySprite> SpriteAirList;
// Only the order marker; like the air list it links through linkAir.
TList<ySprite> SpriteTopList;

namespace {

// Picture classes with a meaning of their own.
enum EffectClass : int {
  kClassTrack = 0,
  kClassFirstCrater = 1,      // 1..4 on sand, 5..8 on rock
  kClassFirstDebris = 5,      // debris draws from craters on rock and rubble, 5..28
  kClassFirstRubble = 9,      // 9..28
  kClassFlakCloud = 39,       // the impact of a flak shell
  kClassWormTrail = 51,
  kClassLightWreck = 52,
  kClassTankWreck = 53,       // 53, 54
  kClassBigBlast = 55,        // 55, 56
  kClassSpiceBlow = 57,
  kClassFlakFire = 58,
  kClassOrderMarker = kOrderMarkerClass,
  kClassFirstBody = 200,      // 200..299, rotated by class x 4 degrees
  kClassFirstPlaneWreck = 300,
};
constexpr int kClassImpactBase = 30;  // an impact burst is its projectile kind + 30 (31..50)

// Null until fBindEffectPictures fills it in field order.
struct Pictures {
  const Image *tracks, *craterSand, *craterRock, *rubble, *selected, *gunHit, *smallMissileHit, *rocketHit, *plasmaHit,
      *gasHit, *flak, *flakShadow, *sandworm, *sonic, *lightWreck, *tankBoom1, *tankBoom2, *bigBoom1, *bigBoom2,
      *blowBoom, *flakFire, *body, *planeWreck;
};
Pictures gPics{};

// Frame count, and each frame's length, counted down by gCycleStep in Calc.
struct Timing {
  int frames, tick;
};

// Frames and frame length of an impact burst by projectile kind.
Timing impactTiming(int kind) {
  // Kinds with 0 frames are unlinked on their first Calc.
  switch (kind) {
    case kShotMachineGun: case kShotSmallMissile: case kShotRocket: case kShotRifle: case kShotHomingRocketAA:
    case kShotTurretGun: case kShotAirMissile: case kShotHomingMissileAA: return {1, 4};
    case kShotCannon: case kShotTurretCannon: return {3, 2};
    case kShotLauncherRocket: return {5, 2};
    case kShotPlasma: return {2, 4};
    case kShotGas: return {5, 4};
    // One long frame; the flak picture's frame is chosen at creation instead.
    case kShotFlak: return {1, 400};
    case kShotWormStrike: return {5, 10};
    default: return {0, 0};  // nothing to show: the effect ends at once
  }
}

// Damage below 36 picks the small pair (1 or 2 on sand, 5 or 6 on rock), more the large pair, e.g.
// damage 50 on rock gives 7 or 8.
int craterClass(int terrain, int damage) {
  if (terrain < kTerrainRock) return damage < 36 ? RandLook(1, 2) : RandLook(3, 4);
  if (terrain == kTerrainRock) return damage < 36 ? RandLook(5, 6) : RandLook(7, 8);
  return -1;  // crag and worse keep no crater
}

bool revealedAt(float x, float y) {
  // 512-pixel blocks: (1030, 40) lies in block (2, 0); negative coordinates or blocks past
  // kRevealedBlocks are never shown.
  const int bx = static_cast<int>(x / 512), by = static_cast<int>(y / 512);
  return x >= 0 && y >= 0 && bx < kRevealedBlocks && by < kRevealedBlocks && rRevealed[bx][by] > 0;
}

const Image* impactPicture(const ySprite& s, int& frame) {
  switch (s.Class - kClassImpactBase) {
    // Single-frame impacts force frame 0; cannon and the kinds below keep the sprite's running
    // Frame.
    case kShotMachineGun: case kShotRifle: case kShotTurretGun: return frame = 0, gPics.gunHit;
    case kShotSmallMissile: case kShotRocket: case kShotHomingRocketAA: case kShotAirMissile:
    case kShotHomingMissileAA: return frame = 0, gPics.smallMissileHit;
    case kShotCannon: case kShotTurretCannon: return gPics.gunHit;
    case kShotLauncherRocket: return gPics.rocketHit;
    case kShotPlasma: return gPics.plasmaHit;
    case kShotGas: return gPics.gasHit;
    // Flak has one frame, so TX, set to 0 or 1 at creation, picks the picture's frame.
    case kShotFlak: return frame = static_cast<int>(s.TX), gPics.flak;
    case kShotWormStrike: return gPics.sandworm;
    default: return nullptr;
  }
}

// The picture and frame of a class; null for classes that show nothing.
const Image* pictureOf(const ySprite& s, int& frame) {
  // The order of tests matters: ranges come before the switch, and plane wrecks (300 and up)
  // before bodies (200 and up); class 30 and classes 29..30 and 40s outside the switch show
  // nothing.
  frame = s.Frame;
  const int c = s.Class;
  if (c == kClassTrack) return frame = s.Facing, gPics.tracks;
  if (c >= 1 && c <= 4) return frame = c - 1, gPics.craterSand;
  if (c >= 5 && c <= 8) return frame = c - 5, gPics.craterRock;
  if (c >= kClassFirstRubble && c <= 28) return frame = c - kClassFirstRubble, gPics.rubble;
  if (c >= kClassFirstPlaneWreck) return frame = c - kClassFirstPlaneWreck, gPics.planeWreck;
  if (c >= kClassFirstBody) return frame = 0, gPics.body;
  // Classes 31..50: an impact burst by projectile kind.
  if (c > kClassImpactBase && c <= kClassImpactBase + kShotWormStrike) return impactPicture(s, frame);
  switch (c) {
    case kClassWormTrail: return frame = 0, gPics.sonic;
    case kClassLightWreck: return gPics.lightWreck;
    case kClassTankWreck: return gPics.tankBoom1;
    case kClassTankWreck + 1: return gPics.tankBoom2;
    case kClassBigBlast: return gPics.bigBoom1;
    case kClassBigBlast + 1: return gPics.bigBoom2;
    case kClassSpiceBlow: return gPics.blowBoom;
    case kClassFlakFire: return frame = s.Facing, gPics.flakFire;
    case kClassOrderMarker: return gPics.selected;
    default: return nullptr;
  }
}

// Share of the current frame's time still left, divided by over: with Tick 1000 and Ticker 500,
// fading(s, 1) is 0.5; used on one-frame effects, it fades them to nothing.
float fading(const ySprite& s, float over) { return s.Tick > 0 ? s.Ticker / (over * s.Tick) : 0.0f; }

// How much larger than its picture an effect is drawn.
float magnification(const ySprite& s) {
  // Worm trails draw at 2 in normal desert and 4 with gDeepDesert at 1.
  if (s.Class == kClassWormTrail) return 2.0f * gDeepDesert + 2;
  if (s.Class == kClassImpactBase + kShotWormStrike && gDeepDesert == 1) return 2;
  return 1;
}

// Whether any of the effect's pictures can reach into the view: the
// picture turned any way at its size, and a flak cloud's shadow below it.
bool inView(const ySprite& s, const Image& picture) {
  constexpr float kFlakShadowReach = 21;  // the shadow sits 8 right and 20 down
  // Three quarters of the larger side, times the magnification, e.g. 96 for a 64-pixel picture at
  // 2, plus 21 for a flak cloud.
  const float reach = 0.75f * static_cast<float>(std::max(picture.width(), picture.height())) * magnification(s) +
                      (s.Class == kClassFlakCloud ? kFlakShadowReach : 0);
  return fInView(s.X, s.Y, reach);
}

}  // namespace

void fBindEffectPictures() {
  // Order must match the fields of Pictures, which are filled by position.
  gPics = {fPicture("pics\\tracks.bmp"),
           fPicture("pics\\cratersand.bmp"),
           fPicture("pics\\craterrock.bmp"),
           fPicture("pics\\rubble.bmp"),
           fPicture("pics\\selected.bmp"),
           fPicture("explosions\\gunhit.bmp"),
           fPicture("explosions\\smallmissilehit.bmp"),
           fPicture("explosions\\rockethit.bmp"),
           fPicture("explosions\\plasmahit.bmp"),
           fPicture("explosions\\mindgashit.bmp"),
           fPicture("explosions\\flak.bmp"),
           fPicture("explosions\\shadowflak.bmp"),
           fPicture("explosions\\sandworm.bmp"),
           fPicture("explosions\\sonic.bmp"),
           fPicture("explosions\\lvboom.bmp"),
           fPicture("explosions\\tankboom1.bmp"),
           fPicture("explosions\\tankboom2.bmp"),
           fPicture("explosions\\bigboom1.bmp"),
           fPicture("explosions\\bigboom2.bmp"),
           fPicture("explosions\\blowboom.bmp"),
           fPicture("explosions\\flakfire.bmp"),
           fPicture("explosions\\body.bmp"),
           fPicture("explosions\\planewreck.bmp")};
}

void fClearEffects() {
  // All three lists are emptied; nothing else about the effects is kept.
  SpriteGroundList.clear();
  SpriteAirList.clear();
  SpriteTopList.clear();
}

// The meaning of a and e depends on kind; an unknown kind or a crater on crag or worse returns
// null and links nothing.
ySprite* ySprite::CreateIt(int kind, int a, int x, int y, int e, int red, int green, int blue) {
  Ref<ySprite> s = fNew<ySprite>();
  s->X = static_cast<float>(x);
  s->Y = static_cast<float>(y);
  s->Red = red;
  s->Green = green;
  s->Blue = blue;
  TList<ySprite>* list = &SpriteAirList;
  bool first = false;
  int delay = 0;
  Timing t{0, 0};
  switch (kind) {
    case kEffectImpact:
      s->Class = a + kClassImpactBase;
      t = impactTiming(a);
      // Frame 0 or 1 for the flak cloud, kept in TX.
      if (a == kShotFlak) s->TX = static_cast<float>(RandLook(0, 1));
      break;
    case kEffectCrater:
      s->Class = craterClass(a, e);
      if (s->Class < 0) return nullptr;
      t = {1, 1000};
      list = &SpriteGroundList;
      break;
    case kEffectWormTrail:
      s->Class = kClassWormTrail;
      t = {1, 150};
      list = &SpriteGroundList;
      // A trail given a of 1 is linked at the front of the ground list rather than the back.
      first = a == 1;
      break;
    case kEffectBlast:
      s->Class = RandLook(kClassBigBlast, kClassBigBlast + 1);
      t = {5, 4};
      ySlab::Modify(x, y, 0);
      // The delay lengthens the first frame only: with gCycleStep 1 and a draw of 20, Ticker
      // starts at 24.
      delay = Int(RandLook(0, 33) / gCycleStep);  // blasts of one building go off one after another
      break;
    case kEffectWreck:
      s->Class = a;
      if (a < kClassFirstBody) {
        // An e of 5 gives 2 frames, 19 gives 5; any other leaves 0 frames, and the wreck goes at
        // its first Calc.
        t = e == 5 ? Timing{2, 4} : e == 19 ? Timing{5, 4} : Timing{0, 0};
      } else {
        // Plane wrecks last one frame of 5000 at a random turn; bodies one frame of length e.
        t = a >= kClassFirstPlaneWreck ? Timing{1, 5000} : Timing{1, e};
        if (a >= kClassFirstPlaneWreck) s->Facing = RandLook(0, 360);
        list = &SpriteGroundList;
      }
      break;
    case kEffectTrack:
      s->Class = kClassTrack;
      s->Facing = a;
      t = {1, 1000};
      list = &SpriteGroundList;
      break;
    case kEffectDebris:
      s->Class = RandLook(kClassFirstDebris, 28);
      t = {1, 1600};
      list = &SpriteGroundList;
      break;
    case kEffectSpiceBlow: s->Class = kClassSpiceBlow, t = {6, 5}; break;
    case kEffectFlakFire:
      s->Class = kClassFlakFire;
      s->Facing = e;
      t = {4, 1};
      break;
    case kEffectOrderMarker:
      s->Class = kClassOrderMarker;
      t = {2, 13};
      list = &SpriteTopList;
      break;
    default: return nullptr;
  }
  s->Frames = t.frames;
  s->Tick = t.tick;
  // Ticker starts one tick plus any delay, so blasts alone can start late.
  s->Ticker = t.tick + delay;
  // A ground sprite links through linkGround, every other through linkAir, so each sprite sits on
  // one list.
  ListLink& link = list == &SpriteGroundList ? s->linkGround : s->linkAir;
  if (first) list->addFirst(s.get(), link);
  else list->addLast(s.get(), link);
  return s.get();
}

void ySprite::Calc() {
  if (Class == kClassFlakCloud) X += 0.1f;  // the cloud drifts with the wind
  // Truncated to an int after each step.
  Ticker = Int(Ticker - gCycleStep);
  // At most one frame advances per Calc, however far below zero Ticker falls.
  if (Ticker <= 0) {
    ++Frame;
    Ticker = Tick;
  }
  // Once all frames have played the sprite leaves whichever list holds it; with 0 frames that is
  // the first Calc.
  if (Frame >= Frames) {
    linkGround.unlink();
    linkAir.unlink();
  }
}

void ySprite::Draw() {
  Screen* screen = gPlatform.screen.get();
  // Nothing is drawn without a screen or outside revealed ground.
  if (!screen || !revealedAt(X, Y)) return;
  int frame = 0;
  const Image* picture = pictureOf(*this, frame);
  if (!picture) return;
  // A worm trail turns at random each frame. The turn is drawn whether or
  // not the trail is in view, so what the view shows never changes how
  // later effects look.
  const float spin = Class == kClassWormTrail ? RndLook(0, 360) : 0;
  // The order marker is placed on the screen, not in the world.
  if (Class != kClassOrderMarker && !inView(*this, *picture)) return;
  // A delayed blast stays hidden while Ticker is at least 18 / gCycleStep: with step 1 and Ticker
  // 24 it shows once Ticker drops below 18.
  if ((Class == kClassBigBlast || Class == kClassBigBlast + 1) && Ticker >= 18 / gCycleStep) return;  // not yet gone off
  // World position minus the camera, times zoom, truncated to whole pixels.
  float x = static_cast<float>(Int((X - gCameraX) * gZoom)), y = static_cast<float>(Int((Y - gCameraY) * gZoom));
  if (Class == kClassOrderMarker) x += gViewOriginX, y += gViewOriginY;
  float alpha = 1;
  float rotation = 0;
  // Tracks, craters, rubble and debris fade; plane wrecks fade and turn by Facing; bodies fade and
  // turn by Class × 4 degrees (245 gives 980); flak clouds fade; everything else is drawn opaque.
  if (Class == kClassTrack || (Class >= 1 && Class <= 28)) alpha = fading(*this, 1);
  else if (Class >= kClassFirstPlaneWreck) alpha = fading(*this, 1), rotation = static_cast<float>(Facing);
  else if (Class >= kClassFirstBody) alpha = fading(*this, 1), rotation = Class * 4.0f;
  else if (Class == kClassFlakCloud) alpha = fading(*this, 1);
  // Blend, colour and rotation are set on every draw, so nothing left by an earlier effect carries
  // over.
  screen->setBlend(BlendMode::Alpha);
  screen->setColor(Red, Green, Blue);
  screen->setRotation(rotation);
  if (Class == kClassWormTrail) {
    // Worm trails add light in a fixed sand colour at up to a sixth of full alpha, at their random
    // turn and magnified, then scale goes back to gZoom.
    screen->setBlend(BlendMode::Light);
    screen->setColor(180, 120, 56);
    screen->setAlpha(fading(*this, 6));
    screen->setRotation(spin);
    const float scale = magnification(*this) * gZoom;
    screen->setScale(scale, scale);
    screen->drawImage(picture, x, y, frame);
    screen->setScale(gZoom, gZoom);
    screen->setBlend(BlendMode::Alpha);
  } else if (Class == kClassImpactBase + kShotWormStrike && gDeepDesert == 1) {
    screen->setAlpha(alpha);
    // Deep-desert worm strikes draw at twice size; scale is put back to gZoom after.
    screen->setScale(magnification(*this) * gZoom, magnification(*this) * gZoom);
    screen->drawImage(picture, x, y, frame);
    screen->setScale(gZoom, gZoom);
  } else {
    screen->setAlpha(alpha);
    screen->drawImage(picture, x, y, frame);
    if (Class == kClassFlakCloud) {
      screen->setAlpha(fading(*this, 2));
      // The shadow sits 8 right and 20 down at the zoom, at half the cloud's fading.
      screen->drawImage(gPics.flakShadow, x + 8 * gZoom, y + 20 * gZoom, frame);
    }
  }
  // Alpha, rotation and colour go back to full, none and white for whatever is drawn next.
  screen->setAlpha(1);
  screen->setRotation(0);
  screen->setColor(255, 255, 255);
}
