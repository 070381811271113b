// Sound effects: each id names its sound (or a random one of a few) and
// the channel it plays on. A sound outside the map view plays at 0.4 of
// the volume; weapon sounds of one kind play at most once per 100 ms, on
// the first free of the four weapon channels. Random choices (pitch, which
// explosion) use the looks-only generator: whether sound plays never
// changes the game.
#include <array>
#include <string>

#include "platform/platform.h"
#include "players/announcements.h"
#include "units/codes.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kWeaponKinds = 17;
constexpr std::int64_t kWeaponGapMs = 100;
constexpr float kOutOfViewVolume = 0.4f;

// The firing sound of each projectile kind 1..17.
constexpr std::array<const char*, kWeaponKinds + 1> kFiringSounds = {
    nullptr,          // 0: none
    "gunmulti",       // machine gun
    "rocket",         // small missile
    "excannon",       // cannon
    "rocket",         // rocket turret
    "rocket",         // launcher rocket
    "sonic",          // sonic wave
    "excannon",       // plasma
    "sonic",          // gas
    "flak",           // flak
    "misltinp",       // the missile
    "gun",            // rifle
    "gun",            // (unused kind)
    "rocket",         // homing rocket at aircraft
    "excannon",       // turret cannon
    "gunmulti",       // turret gun
    "rocket",         // air missile
    "rocket",         // homing missile at aircraft
};

std::array<std::int64_t, kWeaponKinds + 1> gLastWeaponSound{};
std::array<bool, kWeaponKinds + 1> gWeaponSoundPlayed{};

const DecodedSound* effect(const std::string& name) {
  return fSound("sounds\\" + name + (name == "misltinp" || name == "ping" ? ".wav" : ".ogg"));
}

std::string oneOf(std::initializer_list<const char*> names) {
  const int pick = RandLook(0, static_cast<int>(names.size()) - 1);
  return names.begin()[pick];
}

struct Choice {
  std::string name;
  Channel channel = Channel::Explosion;
};

// The sound and channel of every id but the weapons; an empty name for an
// unknown id.
Choice choose(int id) {
  switch (id) {
    case 20: case 23: return {oneOf({"exlarge", "blowup2"})};
    case 21: return {"crumble"};
    case 22: return {"exdud"};
    case 24: return {"exmed"};
    case 25: return {oneOf({"exsmall", "blowup1"})};
    case 26: return {oneOf({"vscream1", "vscream2", "vscream3", "vscream4", "vscream5"})};
    case 27: return {"wormet3p", Channel::Ambient};
    case 28: return {"blowup1"};
    case 59: return {"wind2bp", Channel::Ambient};
    case 60: return {"brakes2p", Channel::Ambient};
    case 300: return {"infack1", Channel::Acknowledgement};
    case 301: return {oneOf({"infack1", "infack2", "infack3"}), Channel::Acknowledgement};
    case 302: return {"vehack1", Channel::Acknowledgement};
    case 303: return {oneOf({"vehack1", "vehack2", "vehack3"}), Channel::Acknowledgement};
    case 304: return {"sandbug", Channel::Ambient};
    case 400: return {"yes", Channel::Interface};
    case 401: return {"no", Channel::Interface};
    case 600: return {"ping", Channel::Interface};
    case 601: return {"squish2", Channel::Interface};
    default: return {};
  }
}

const DecodedSound* houseSelectVoice(int id) {
  static constexpr std::array<const char*, 3> names = {"mvalo", "mdrask", "mqirell"};
  return fSound(std::string("voices\\EN\\House Select\\") + names[static_cast<std::size_t>(id - 500)] + ".wav");
}

// Whether a world point lies in the map view as the player sees it.
bool inView(int x, int y) {
  const float halfWidth = gViewOriginX / gZoom, halfHeight = (gViewOriginY - kTopBarHeight) / gZoom;
  return x >= gCameraX - halfWidth && x <= gCameraX + halfWidth && y >= gCameraY - halfHeight &&
         y <= gCameraY + halfHeight;
}

void playWeapon(Audio& audio, int kind, float volume, float pitch) {
  const std::int64_t now = gPlatform.clock ? gPlatform.clock->millisecs() : 0;
  const auto k = static_cast<std::size_t>(kind);
  if (gWeaponSoundPlayed[k] && now - gLastWeaponSound[k] < kWeaponGapMs) return;
  const DecodedSound* sound = effect(kFiringSounds[k]);
  if (!sound) return;
  for (Channel c : {Channel::Weapon1, Channel::Weapon2, Channel::Weapon3, Channel::Weapon4}) {
    if (audio.playing(c)) continue;
    audio.play(c, *sound, volume, pitch);
    gLastWeaponSound[k] = now;
    gWeaponSoundPlayed[k] = true;
    return;
  }
}

}  // namespace

void fPlaySound(int id, int x, int y) {
  Audio* audio = gPlatform.audio.get();
  if (gSoundOn != 1 || !audio) return;
  float volume = gSoundVolume;
  const float pitch = RndLook(0.94f, 1.06f);
  if ((x != 0 || y != 0) && !inView(x, y)) volume *= kOutOfViewVolume;
  if (id >= 1 && id <= kWeaponKinds) return playWeapon(*audio, id, volume, pitch);
  if (id >= 500 && id <= 502) {
    if (const DecodedSound* voice = houseSelectVoice(id)) audio->play(Channel::Interface, *voice, volume, pitch);
    return;
  }
  const Choice choice = choose(id);
  if (choice.name.empty()) return;
  if (const DecodedSound* sound = effect(choice.name)) audio->play(choice.channel, *sound, volume, pitch);
}

void fResetSoundThrottle() {
  gLastWeaponSound.fill(0);
  gWeaponSoundPlayed.fill(false);
}
