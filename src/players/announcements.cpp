// Announcements: each event is a phrase of voice clips queued for the voice
// channel and spoken one clip at a time, or its text in the message log
// while sound is off. Unit deployments and losses (saboteurs' too) are
// announced only with the unit-message switch on and at most once per 80
// calls each (the voice pump's once-a-frame call counts too, so about every
// 80 frames at most).
#include "players/announcements.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "players/player.h"
#include "units/codes.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/notices.h"
#include "world/world_state.h"

TList<yVoice> VoiceList;

namespace {

// Clip numbers of the voice table; the houses 0..6 share the faction codes.
enum Clip : int {
  kClipWarning = 8, kClipUnit = 9, kClipApproaching = 10, kClipEnemy = 11, kClipArrived = 12,
  kClipSpiceField = 13, kClipBloom = 14, kClipLocated = 15, kClipAttack = 16, kClipDeployed = 17,
  kClipLaunched = 19, kClipHarvester = 20, kClipFrigate = 21, kClipMissile = 22, kClipOff = 23, kClipOn = 24,
  kClipWormsign = 25, kClipStructure = 26, kClipSaboteur = 27, kClipVehicle = 28, kClipNorth = 29,
  kClipSouth = 30, kClipEast = 31, kClipWest = 32, kClipRadar = 33, kClipRepaired = 34, kClipComplete = 35,
  kClipDestroyed = 36, kClipLose = 37, kClipWin = 38,
  kClipHouse = -1,  // in a phrase: the house argument
  kClipEdge = -2,   // in a phrase: the edge the mercenaries came from
};
constexpr int kClipCount = 40;
constexpr int kMercenaryClip = 6;

// The word of each clip's file, "voices\EN\" + house letter + word + ".wav".
constexpr std::array<const char*, kClipCount> kClipWords = {
    "valo",   "drask",   "qirell", nullptr,   "vorh",  "sandborn", "merc",    nullptr,  "warning", "unit",
    "apprch", "enemy",   "arrive", "field",   "bloom", "located",  "attack",  "deploy", "field",   "launch",
    "harvest", "frigate", "missile", "off",   "on",    "wormy",    "struct",  "sabot",  "vehicle", "north",
    "south",  "east",    "west",   "radar",   "repair", "const",   "destroy", "lose",   "win",     nullptr};
constexpr std::array<char, 3> kHouseLetters = {'v', 'd', 'q'};

struct Phrase {
  std::vector<int> clips;
  const char* text;
};

const Phrase* phraseOf(int event) {
  static const std::array<Phrase, 25> phrases = {{
      {{kClipWarning, kClipWormsign}, "WARNING: WORMSIGN."},
      {{kClipComplete}, "A building is complete."},
      {{kClipHouse, kClipHarvester, kClipDeployed}, "A harvester is deployed."},
      {{kClipHouse, kClipUnit, kClipDeployed}, "A unit is deployed."},
      {{kClipHouse, kClipHarvester, kClipDestroyed}, "Harvester has been destroyed."},
      {{kClipHouse, kClipUnit, kClipDestroyed}, "A unit has been destroyed."},
      {{kClipHouse, kClipUnit, kClipLaunched}, "Flying unit launched."},
      {{kClipHouse, kClipStructure, kClipDestroyed}, "A building has been destroyed."},
      {{kClipRadar, kClipOn}, "Radar activated."},
      {{kClipRadar, kClipOff}, "Radar deactivated."},
      {{kClipFrigate, kClipArrived}, "Starport frigate has arrived."},
      {{kClipBloom, kClipLocated}, "Spice blow located."},
      {{kClipWarning, kMercenaryClip, kClipUnit, kClipApproaching, kClipEdge}, nullptr},
      {{kClipVehicle, kClipRepaired}, "A vehicle has been repaired."},
      {{kClipHouse, kClipSaboteur, kClipDeployed}, "A saboteur is deployed."},
      {{kClipHouse, kClipSaboteur, kClipDestroyed}, "Saboteur has been destroyed."},
      {{kClipLose}, "You have failed your mission."},
      {{kClipWin}, "You have completed your mission."},
      {{kClipWarning, kClipMissile, kClipApproaching}, "WARNING: MISSILE APPROACHING."},
      {{kClipSpiceField, kClipLocated}, "Spice field located."},
      {{kClipAttack}, "Base is under attack."},
      {{kClipWarning, kClipEnemy, kClipUnit, kClipApproaching}, "WARNING: Large enemy movements detected."},
      {{kClipHarvester, kClipOff}, "A harvester is now idle."},
      {{kClipWormsign, kClipApproaching}, "Wormsign is approaching."},
      {{kClipWormsign, kClipOff}, "Wormsign deactivated."},
  }};
  if (event < kAnnounceWormsign || event > kAnnounceWormGone) return nullptr;
  return &phrases[static_cast<std::size_t>(event - kAnnounceWormsign)];
}

// The map edge of the latest mercenary entry: its clip and its word.
struct Edge {
  int clip;
  const char* word;
};
Edge mercenaryEdge() {
  if (gMercEntryX == 16) return {kClipWest, "West"};
  if (gMercEntryX == gMapWidth * 16) return {kClipEast, "East"};
  if (gMercEntryY == 16) return {kClipNorth, "North"};
  if (gMercEntryY == gMapHeight * 16) return {kClipSouth, "South"};
  return {-1, ""};
}

// Cool-downs of the unit messages, counted in announcements.
int gDeployedCooldown = 0, gDestroyedCooldown = 0;
constexpr int kUnitMessageCooldown = 80;

// A machine without a side of its own (one that only watches computer
// sides) hears and reads nothing, like an observer.
int localFaction() {
  const yPlayer* me = fPlayerByID(LocalPlayerID);
  return me ? me->Faction : kNoHouse;
}

// Unit and saboteur deployments and losses pass only with the unit
// messages on and their cool-down run out; passing starts it again. A
// saboteur shares the counters of the other units, so a stream of training
// or losses never floods the voice, whatever was trained or lost.
bool unitMessageAllowed(int event) {
  int* cooldown = event == kAnnounceUnitDeployed || event == kAnnounceSaboteurDeployed ? &gDeployedCooldown
                  : event == kAnnounceUnitLost || event == kAnnounceSaboteurLost      ? &gDestroyedCooldown
                                                                                      : nullptr;
  if (!cooldown) return true;
  if (gVerbose != 1 || *cooldown >= 0) return false;
  *cooldown = kUnitMessageCooldown;
  return true;
}

void queueClip(int clip) {
  if (clip < 0 || clip >= kClipCount) return;
  Ref<yVoice> v = fNew<yVoice>();
  v->ID = clip;
  VoiceList.addLast(v.get(), v->linkAll);
}

void queuePhrase(const Phrase& phrase, int house) {
  for (int clip : phrase.clips) queueClip(clip == kClipHouse ? house : clip == kClipEdge ? mercenaryEdge().clip : clip);
}

const DecodedSound* clipSound(int house, int clip) {
  if (house < 0 || house >= static_cast<int>(kHouseLetters.size()) || !kClipWords[static_cast<std::size_t>(clip)])
    return nullptr;
  const std::string name = std::string("voices\\EN\\") + kHouseLetters[static_cast<std::size_t>(house)] +
                           kClipWords[static_cast<std::size_t>(clip)] + ".wav";
  return fSound(name);
}

// The next clip, once the voice channel has finished the one before.
void pumpVoice(int house) {
  Audio* audio = gPlatform.audio.get();
  if (!audio || audio->playing(Channel::Voice)) return;
  yVoice* next = VoiceList.first();
  if (!next) return;
  const int clip = next->ID;
  next->linkAll.unlink();
  if (const DecodedSound* sound = clipSound(house, clip)) audio->play(Channel::Voice, *sound, gSoundVolume, 1.0f);
}

}  // namespace

std::string fAnnouncementText(int event) {
  const Phrase* phrase = phraseOf(event);
  if (!phrase) return "";
  if (event == kAnnounceMercenaries)
    return std::string("WARNING: Mercenary units approaching from the ") + mercenaryEdge().word + ".";
  return phrase->text;
}

void fAnnounce(int event, int house) {
  --gDeployedCooldown;
  --gDestroyedCooldown;
  if (localFaction() >= kNoHouse) return;  // observers hear and read nothing
  if (gSoundOn == 1 && event == kAnnounceVoicePump) {
    pumpVoice(house);
    return;
  }
  const Phrase* phrase = phraseOf(event);
  if (!phrase || !unitMessageAllowed(event)) return;
  if (gSoundOn == 1) queuePhrase(*phrase, house);
  else fPostMessage(fAnnouncementText(event), kNoHouse, 0);
}

int fDeployedAnnouncement(int code) {
  if (code == kHarvester || code == kArmedHarvester) return kAnnounceHarvesterDeployed;
  return code == kSaboteur ? kAnnounceSaboteurDeployed : kAnnounceUnitDeployed;
}

int fLostAnnouncement(int code) {
  if (code < kFirstUnitCode) return kAnnounceBuildingLost;
  if (code == kHarvester || code == kArmedHarvester) return kAnnounceHarvesterLost;
  return code == kSaboteur ? kAnnounceSaboteurLost : kAnnounceUnitLost;
}

void fResetAnnouncements() {
  gDeployedCooldown = gDestroyedCooldown = 0;
  VoiceList.clear();
}
