// Sound effects: each id names its sound (or a random one of a few) and
// the channel it plays on. A sound outside the map view plays at 0.4 of
// the volume; weapon sounds of one kind play at most once per 100 ms, on
// the first free of the four weapon channels. Random choices (pitch, which
// explosion) use the looks-only generator: whether sound plays never
// changes the game.
#include <array>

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
    nullptr,                 // 0: none
    "sounds\\gunmulti.ogg",  // machine gun
    "sounds\\rocket.ogg",    // small missile
    "sounds\\excannon.ogg",  // cannon
    "sounds\\rocket.ogg",    // rocket turret
    "sounds\\rocket.ogg",    // launcher rocket
    "sounds\\sonic.ogg",     // sonic wave
    "sounds\\excannon.ogg",  // plasma
    "sounds\\sonic.ogg",     // gas
    "sounds\\flak.ogg",      // flak
    "sounds\\misltinp.wav",  // the missile
    "sounds\\gun.ogg",       // rifle
    "sounds\\gun.ogg",       // (unused kind)
    "sounds\\rocket.ogg",    // homing rocket at aircraft
    "sounds\\excannon.ogg",  // turret cannon
    "sounds\\gunmulti.ogg",  // turret gun
    "sounds\\rocket.ogg",    // air missile
    "sounds\\rocket.ogg",    // homing missile at aircraft
};

std::array<std::int64_t, kWeaponKinds + 1> gLastWeaponSound{};
std::array<bool, kWeaponKinds + 1> gWeaponSoundPlayed{};

const char* oneOf(std::initializer_list<const char*> names) {
  const int pick = RandLook(0, static_cast<int>(names.size()) - 1);
  return names.begin()[pick];
}

struct Choice {
  const char* name = nullptr;  // the catalogue name, in full: no text is built per sound
  Channel channel = Channel::Explosion;
};

// The sound and channel of every id but the weapons; an empty name for an
// unknown id.
Choice choose(int id) {
  switch (id) {
    case 20:
    case 23:
      return {oneOf({"sounds\\exlarge.ogg", "sounds\\blowup2.ogg"})};
    case 21:
      return {"sounds\\crumble.ogg"};
    case 22:
      return {"sounds\\exdud.ogg"};
    case 24:
      return {"sounds\\exmed.ogg"};
    case 25:
      return {oneOf({"sounds\\exsmall.ogg", "sounds\\blowup1.ogg"})};
    case 26:
      return {oneOf({"sounds\\vscream1.ogg", "sounds\\vscream2.ogg", "sounds\\vscream3.ogg", "sounds\\vscream4.ogg",
                     "sounds\\vscream5.ogg"})};
    case 27:
      return {"sounds\\wormet3p.ogg", Channel::Ambient};
    case 28:
      return {"sounds\\blowup1.ogg"};
    case 59:
      return {"sounds\\wind2bp.ogg", Channel::Ambient};
    case 60:
      return {"sounds\\brakes2p.ogg", Channel::Ambient};
    case 300:
      return {"sounds\\infack1.ogg", Channel::Acknowledgement};
    case 301:
      return {oneOf({"sounds\\infack1.ogg", "sounds\\infack2.ogg", "sounds\\infack3.ogg"}), Channel::Acknowledgement};
    case 302:
      return {"sounds\\vehack1.ogg", Channel::Acknowledgement};
    case 303:
      return {oneOf({"sounds\\vehack1.ogg", "sounds\\vehack2.ogg", "sounds\\vehack3.ogg"}), Channel::Acknowledgement};
    case 304:
      return {"sounds\\sandbug.ogg", Channel::Ambient};
    case 400:
      return {"sounds\\yes.ogg", Channel::Interface};
    case 401:
      return {"sounds\\no.ogg", Channel::Interface};
    case 600:
      return {"sounds\\ping.wav", Channel::Interface};
    case 601:
      return {"sounds\\squish2.ogg", Channel::Interface};
    default:
      return {};
  }
}

const DecodedSound* houseSelectVoice(int id) {
  static constexpr std::array<const char*, 3> names = {"voices\\EN\\House Select\\mvalo.wav",
                                                       "voices\\EN\\House Select\\mdrask.wav",
                                                       "voices\\EN\\House Select\\mqirell.wav"};
  return fSound(names[static_cast<std::size_t>(id - 500)]);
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
  const DecodedSound* sound = fSound(kFiringSounds[k]);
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
  if (!choice.name) return;
  if (const DecodedSound* sound = fSound(choice.name)) audio->play(choice.channel, *sound, volume, pitch);
}

void fResetSoundThrottle() {
  gLastWeaponSound.fill(0);
  gWeaponSoundPlayed.fill(false);
}
