// What the player hears: announcements queue their phrases and are spoken
// one clip at a time in the speaker's house voice, or written while sound
// is off; unit messages wait for their cool-down; sound effects go to their
// channels, quieter outside the view, and a weapon sound repeated within
// 100 ms plays once. Losses announce what was lost; a vehicle that unfolds
// announces nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_catalogue.h"
#include "app/asset_loading.h"
#include "app/world_reset.h"
#include "fake_audio.h"
#include "support.h"
#include "platform/platform.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

// Each test starts from a flat 32-cell map with two sides: "me" (ID 1, Valorne) is the local
// player whose events are heard, and "them" (ID 2, Draskar) supplies enemy losses.
class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Sounds and voices are decoded once per process; later suites find fSoundCount() non-zero and
    // reuse them.
    if (fSoundCount() == 0) fLoadSoundsAndVoices();
  }
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    gNetMode = 1;
    gSoundOn = 1;
    gSoundVolume = 0.5f;
    gVerbose = 0;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 255, 0, 0, "Them");
    LocalPlayerID = 1;
    CurrentPlayer = me;
    // The fake records every play with its channel, sound, volume and pitch; it stays installed
    // until TearDown resets gPlatform.audio, after which `audio` must not be used.
    audio = fInstallFakeAudio();
    // With the camera at 256,256, effects placed at 256,256 are in view and play at the full
    // gSoundVolume of 0.5.
    gCameraX = gCameraY = 256;
    // Clears the voice queue, the weapon-sound timers and the written message lines, so no test
    // sees another's announcements or throttling.
    fResetAnnouncements();
    fResetSoundThrottle();
    fClearNotices();
  }
  void TearDown() override {
    // Puts back every global the tests change, at the values SetUp uses, so a test that fails
    // midway leaves none of its switches to the next one.
    gPlatform.audio.reset();
    fClearWorld();
    fCollectGarbage();
    gSoundOn = 1;
    gSoundVolume = 0.5f;
    gVerbose = 0;
    gMercEntryX = gMercEntryY = 0;
  }
  // Voice IDs still waiting in VoiceList, in the order they will be spoken; clips already handed
  // to the audio fake are no longer listed.
  static std::vector<int> queued() {
    std::vector<int> clips;
    for (ListWalk<yVoice> walk(VoiceList); yVoice* v = walk.next();) clips.push_back(v->ID);
    return clips;
  }
  // The catalogue name of a played sound.
  static std::string nameOf(const DecodedSound* sound) {
    // Finds the name by comparing sound pointers across both catalogues; "?" makes a mismatch show
    // plainly in the failure message.
    for (const auto* list : {&fSoundCatalogue(), &fVoiceCatalogue()})
      for (const std::string& name : *list)
        if (fSound(name) == sound) return name;
    return "?";
  }
  std::vector<std::string> messages() const {
    // Empty slots of gMessageLines are skipped, so the result holds only lines actually written.
    std::vector<std::string> lines;
    for (const std::string& line : gMessageLines)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
  FakeAudio* audio = nullptr;
  PlatformStandIns standIns;  // a clock the test moves by hand
  // Valid only because standIns is declared first and so is built before this pointer is taken.
  FakeClock* clock = &standIns.clock();
};

TEST_F(SoundTest, EachEventQueuesItsPhrase) {
  struct Case {
    int event, house;
    std::vector<int> clips;
  };
  const Case cases[] = {
      {kAnnounceWormsign, 0, {8, 25}},
      {kAnnounceBuildingComplete, 0, {35}},
      {kAnnounceHarvesterDeployed, 1, {1, 20, 17}},      // the house argument names Draskar
      {kAnnounceFlyerLaunched, 2, {2, 9, 19}},
      {kAnnounceBuildingLost, 6, {6, 26, 36}},            // mercenaries by their faction code
      {kAnnounceRadarOff, 0, {33, 23}},
      {kAnnounceEnemyWave, 1, {8, 11, 9, 10}},
      {kAnnounceIdleHarvester, 0, {20, 23}},
      {kAnnounceWormGone, 0, {25, 23}},
  };
  for (const Case& c : cases) {
    // Each event starts from an empty queue, so the expected clips are that event's alone; in the
    // harvester, flyer and building-lost cases the first clip is the house argument itself (1, 2
    // and 6).
    fResetAnnouncements();
    fAnnounce(c.event, c.house);
    EXPECT_EQ(queued(), c.clips) << "event " << c.event;
  }
}

TEST_F(SoundTest, MercenariesAreAnnouncedFromTheEdgeTheyEnter) {
  struct Case {
    int x, y, clip;
    const char* text;
  };
  // The map is 32 cells of 16 pixels, 512 across: x 16 is the west edge, x 512 the east, y 16 the
  // north and y 512 the south.
  const Case cases[] = {
      {16, 200, 32, "WARNING: Mercenary units approaching from the West."},
      {32 * 16, 200, 31, "WARNING: Mercenary units approaching from the East."},
      {200, 16, 29, "WARNING: Mercenary units approaching from the North."},
      {200, 32 * 16, 30, "WARNING: Mercenary units approaching from the South."},
  };
  for (const Case& c : cases) {
    gMercEntryX = c.x;
    gMercEntryY = c.y;
    fResetAnnouncements();
    fAnnounce(kAnnounceMercenaries, 0);
    // The same four-clip warning comes first, and the edge's own clip is appended last.
    EXPECT_EQ(queued(), (std::vector<int>{8, 6, 9, 10, c.clip}));
    EXPECT_EQ(fAnnouncementText(kAnnounceMercenaries), c.text);
  }
  gMercEntryX = gMercEntryY = 200;  // on no edge: no direction at all
  fResetAnnouncements();
  fAnnounce(kAnnounceMercenaries, 0);
  EXPECT_EQ(queued(), (std::vector<int>{8, 6, 9, 10}));
  EXPECT_EQ(fAnnouncementText(kAnnounceMercenaries), "WARNING: Mercenary units approaching from the .");
}

TEST_F(SoundTest, TheVoiceSpeaksOneClipAtATimeInTheSpeakersHouse) {
  for (int i = 0; i < 10; ++i) fAnnounce(kAnnounceBaseAttacked, 0);
  fAnnounce(kAnnounceWormsign, 0);
  // Ten base-attacked announcements of one clip each plus the wormsign's two clips make 12.
  ASSERT_EQ(queued().size(), 12u);
  fAnnounce(kAnnounceVoicePump, kQirell);
  // The second pump plays nothing because the voice channel has not finished its clip.
  fAnnounce(kAnnounceVoicePump, kQirell);  // the channel is still speaking
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0].channel, Channel::Voice);
  EXPECT_EQ(nameOf(audio->played[0].sound), "voices\\EN\\qattack.wav");
  // Voice volume follows gSoundVolume and pitch is left at 1.
  EXPECT_FLOAT_EQ(audio->played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->played[0].pitch, 1.0f);
  for (int i = 0; i < 11; ++i) {
    audio->finish(Channel::Voice);
    fAnnounce(kAnnounceVoicePump, kQirell);
  }
  ASSERT_EQ(audio->played.size(), 12u);
  // The last two played are the wormsign's clips (8, 25), spoken in Qirell's voice because the
  // pump's house argument chooses the speaker.
  EXPECT_EQ(nameOf(audio->played[10].sound), "voices\\EN\\qwarning.wav");
  EXPECT_EQ(nameOf(audio->played[11].sound), "voices\\EN\\qwormy.wav");
  EXPECT_TRUE(queued().empty());
  audio->finish(Channel::Voice);
  fAnnounce(kAnnounceVoicePump, kQirell);  // nothing left to say
  EXPECT_EQ(audio->played.size(), 12u);
}

TEST_F(SoundTest, WithSoundOffTheEventIsWrittenAndObserversGetNothing) {
  gSoundOn = 0;
  fAnnounce(kAnnounceRadarOn, 0);
  // With sound off an announcement becomes a message line instead; the voice pump writes nothing.
  fAnnounce(kAnnounceMissile, 0);
  fAnnounce(kAnnounceVoicePump, 0);
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(audio->played.empty());
  EXPECT_EQ(messages(), (std::vector<std::string>{"Radar activated.", "WARNING: MISSILE APPROACHING."}));

  fClearNotices();
  // A local side with no house hears and reads nothing, even after sound is switched back on.
  me->Faction = kNoHouse;
  fAnnounce(kAnnounceRadarOn, 0);
  gSoundOn = 1;
  fAnnounce(kAnnounceRadarOn, 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(queued().empty());

  // A machine that only watches computer sides has no side of its own: it
  // hears nothing either, though every side loses units.
  me->Faction = kValorne;
  // Local player 0 matches neither side, so even Draskar's losses queue nothing.
  LocalPlayerID = 0;
  fAnnounce(kAnnounceUnitLost, kDraskar);
  fAnnounce(kAnnounceBuildingLost, kDraskar);
  EXPECT_TRUE(queued().empty());
}

// Saboteurs are units too: their messages share the switch and the two
// cool-downs, whichever kind of unit came or went just before.
TEST_F(SoundTest, UnitMessagesNeedTheSwitchAndTheirCooldown) {
  // Clips spoken or waiting, or lines written.
  auto heardCount = [&](int soundOn) { return soundOn ? queued().size() + audio->played.size() : messages().size(); };
  struct Case {
    const char* what;
    int deployed, lost;  // the events checked
    int deployedBefore, lostBefore;  // what started each cool-down
  };
  const Case cases[] = {
      {"units", kAnnounceUnitDeployed, kAnnounceUnitLost, kAnnounceUnitDeployed, kAnnounceUnitLost},
      {"saboteurs", kAnnounceSaboteurDeployed, kAnnounceSaboteurLost, kAnnounceSaboteurDeployed,
       kAnnounceSaboteurLost},
      {"saboteurs after units", kAnnounceSaboteurDeployed, kAnnounceSaboteurLost, kAnnounceUnitDeployed,
       kAnnounceUnitLost},
      {"units after saboteurs", kAnnounceUnitDeployed, kAnnounceUnitLost, kAnnounceSaboteurDeployed,
       kAnnounceSaboteurLost},
  };
  for (const Case& c : cases)
    for (int soundOn : {1, 0}) {
      SCOPED_TRACE(std::string(c.what) + (soundOn ? ", spoken" : ", written"));
      gSoundOn = soundOn;
      // Every pass restarts from a silent state so one case's cool-downs cannot hold the next
      // case's messages.
      audio->played.clear();
      fResetAnnouncements();
      fClearNotices();
      gVerbose = 0;
      fAnnounce(c.deployed, 0);
      fAnnounce(c.lost, 0);
      // With gVerbose at 0 neither event is spoken or written.
      EXPECT_TRUE(queued().empty() && messages().empty()) << "unit messages are off";

      gVerbose = 1;
      fAnnounce(c.lostBefore, 0);  // passes and starts the losses' cool-down
      fAnnounce(c.lost, 0);
      fAnnounce(c.deployedBefore, 0);  // deployments have their own cool-down
      fAnnounce(c.deployed, 0);
      const std::size_t heard = heardCount(soundOn);
      // Only the two starting announcements pass: spoken, they give six clips together; written,
      // two lines. The repeated loss and deployment are held by their cool-downs.
      EXPECT_EQ(heard, soundOn ? 6u : 2u);
      // Eighty announcements of any kind, the voice pump's included, open it again.
      for (int i = 0; i < 76; ++i) fAnnounce(kAnnounceVoicePump, 0);
      fAnnounce(c.lost, 0);
      EXPECT_EQ(heardCount(soundOn), heard) << "the eightieth call is still held";
      fAnnounce(c.lost, 0);
      EXPECT_GT(heardCount(soundOn), heard) << "the one after the eightieth passes";
    }
}

TEST_F(SoundTest, EffectsPlayOnTheirChannelsAndQuieterOutsideTheView) {
  struct Case {
    int id;
    Channel channel;
    std::vector<std::string> names;  // any of these
  };
  // Where several names are listed the game picks one of them, so any is accepted.
  const Case cases[] = {
      {20, Channel::Explosion, {"sounds\\exlarge.ogg", "sounds\\blowup2.ogg"}},
      {21, Channel::Explosion, {"sounds\\crumble.ogg"}},
      {26, Channel::Explosion,
       {"sounds\\vscream1.ogg", "sounds\\vscream2.ogg", "sounds\\vscream3.ogg", "sounds\\vscream4.ogg",
        "sounds\\vscream5.ogg"}},
      {27, Channel::Ambient, {"sounds\\wormet3p.ogg"}},
      {59, Channel::Ambient, {"sounds\\wind2bp.ogg"}},
      {300, Channel::Acknowledgement, {"sounds\\infack1.ogg"}},
      {303, Channel::Acknowledgement, {"sounds\\vehack1.ogg", "sounds\\vehack2.ogg", "sounds\\vehack3.ogg"}},
      {401, Channel::Interface, {"sounds\\no.ogg"}},
      {501, Channel::Interface, {"voices\\EN\\House Select\\mdrask.wav"}},
      {600, Channel::Interface, {"sounds\\ping.wav"}},
  };
  for (const Case& c : cases) {
    audio->played.clear();
    fPlaySound(c.id, 256, 256);
    ASSERT_EQ(audio->played.size(), 1u) << "sound " << c.id;
    const FakeAudio::Played& p = audio->played[0];
    EXPECT_EQ(p.channel, c.channel) << "sound " << c.id;
    EXPECT_NE(std::find(c.names.begin(), c.names.end(), nameOf(p.sound)), c.names.end()) << nameOf(p.sound);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    // Effects get a pitch varied within six percent either way.
    EXPECT_GE(p.pitch, 0.94f);
    EXPECT_LE(p.pitch, 1.06f);
  }
  audio->played.clear();
  // Two thousand pixels right of the camera the volume drops from 0.5 to 0.2.
  fPlaySound(21, 256 + 2000, 256);  // far outside the view
  // Position 0,0 counts as no position, so no distance reduction is applied.
  fPlaySound(22, 0, 0);             // not placed: full volume
  // An unknown sound ID plays nothing, leaving exactly two entries.
  fPlaySound(999, 256, 256);        // no such sound
  ASSERT_EQ(audio->played.size(), 2u);
  EXPECT_FLOAT_EQ(audio->played[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(audio->played[1].volume, 0.5f);
  gSoundOn = 0;
  fPlaySound(21, 256, 256);
  EXPECT_EQ(audio->played.size(), 2u) << "sound is off";
}

TEST_F(SoundTest, AWeaponSoundRepeatedWithin100MsPlaysOnce) {
  auto weaponPlays = [&] {
    int n = 0;
    // Counts every channel ordered up to Weapon4, which relies on the four weapon channels coming
    // first in the Channel enum.
    for (const FakeAudio::Played& p : audio->played) n += p.channel <= Channel::Weapon4;
    return n;
  };
  auto freeWeapons = [&] {
    // Freeing the channels after each shot leaves the 100 ms throttle as the only reason a shot is
    // dropped.
    for (Channel c : {Channel::Weapon1, Channel::Weapon2, Channel::Weapon3, Channel::Weapon4}) audio->finish(c);
  };
  struct Step {
    std::int64_t at;
    int kind;
    int playsAfter;
  };
  // The cannon at 100 ms is exactly 100 ms after the first and passes; 150 is only 50 after that
  // and is dropped; 200 passes again.
  const Step steps[] = {
      {0, kShotCannon, 1},    {50, kShotCannon, 1},   {99, kShotCannon, 1},  // within 100 ms of the first
      {60, kShotRifle, 2},                                                 // another kind has its own clock
      {100, kShotCannon, 3},  {150, kShotCannon, 3},  {200, kShotCannon, 4},
  };
  const std::int64_t start = clock->now;
  for (const Step& s : steps) {
    clock->now = start + s.at;
    fPlaySound(s.kind, 256, 256);
    freeWeapons();
    EXPECT_EQ(weaponPlays(), s.playsAfter) << "kind " << s.kind << " at " << s.at << " ms";
  }
  // Four busy weapon channels drop the fifth kind's sound; it is not held back afterwards.
  audio->played.clear();
  clock->now += 1000;
  // Four different kinds fill Weapon1 to Weapon4 in order; the sonic shot finds no free channel
  // and is dropped.
  for (int kind : {kShotMachineGun, kShotSmallMissile, kShotRocket, kShotFlak, kShotSonic}) fPlaySound(kind, 256, 256);
  ASSERT_EQ(audio->played.size(), 4u);
  EXPECT_EQ(audio->played[0].channel, Channel::Weapon1);
  EXPECT_EQ(audio->played[3].channel, Channel::Weapon4);
  audio->finish(Channel::Weapon3);
  // The dropped sonic shot started no timer, so it plays at once on the channel just freed.
  fPlaySound(kShotSonic, 256, 256);
  ASSERT_EQ(audio->played.size(), 5u);
  EXPECT_EQ(audio->played[4].channel, Channel::Weapon3);
}

TEST_F(SoundTest, ALossAnnouncesWhatWasLostAndAnUnfoldingVehicleNothing) {
  // Losses are unit messages, so they need gVerbose on.
  gVerbose = 1;
  struct Case {
    int code;
    std::vector<int> clips;
  };
  const Case cases[] = {
      {kWindtrap, {kDraskar, 26, 36}},  // "Draskar structure destroyed"
      {kHarvester, {kDraskar, 20, 36}},
      {kTank, {kDraskar, 9, 36}},
  };
  int cell = 4;
  for (const Case& c : cases) {
    // Each unit is placed four cells further right than the one before, so the three never share
    // ground.
    yUnit* u = yUnit::CreateIt(c.code, them->ID, them->Faction, 16 * cell, 64, 16 * cell, 64, 0);
    cell += 4;
    ASSERT_NE(u, nullptr);
    fResetAnnouncements();
    u->currentstrength = 0;
    u->DeathCheck();
    // A loss is spoken as the owner's house clip, then the kind's clip (26 structure, 20
    // harvester, 9 tank), then clip 36.
    EXPECT_EQ(queued(), c.clips) << "code " << c.code;
  }
  fResetAnnouncements();
  yUnit* mcv = yUnit::CreateIt(kMCV, me->ID, me->Faction, 16 * 20, 16 * 20, 16 * 20, 16 * 20, 0);
  ASSERT_NE(mcv, nullptr);
  // Clears anything queued while the vehicle was created, so only its removal is checked.
  fResetAnnouncements();
  mcv->currentstrength = kRemoveQuietly;
  // Catalog with kRemoveQuietly takes the vehicle out of the world without any announcement.
  mcv->Catalog();
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(UnitList.count(), 0) << "the vehicle left the world";
}

}  // namespace
