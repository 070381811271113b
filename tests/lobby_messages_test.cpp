// The lobby's messages between a host and its clients: what each side
// applies, and that a peer's bad body changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world_reset.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "sync/lobby_messages.h"
#include "units/codes.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

using P = TNetPack;

// Joins the ZInt encoding of each value into one body, so a test can write a raw message field by
// field. For example, ints({kLobbyCredits, -5}) is the sub-code followed by its value.
std::string ints(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += P::ZInt(v);
  return out;
}

// Seat 1 is the human host of house kValorne. Seats 2 to 6 are computer seats with no house, named
// Comp1 to Comp5. The options take known values that the refusal tests check against afterwards.
class LobbyMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fClearWorld();
    yPlayer::CreateIt(1, 1, kValorne, 0, 0, 200, "Host");
    for (int id = 2; id <= 6; ++id) yPlayer::CreateIt(id, 0, kNoHouse, 255, 255, 255, "Comp" + std::to_string(id - 1));
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    gStartCredits = 1500;
    gUnitCap = 100;
    gTechLevel = 5;
    gMapWidth = gMapHeight = 64;
    LocalPlayerID = 1;
  }
  void TearDown() override { fClearWorld(); }
};

// Every seat a person can take is given once; the seventh joiner is refused.
TEST_F(LobbyMessagesTest, ClientsTakeTheFreeSeatsInTurnAndGiveThemBackAsTheyWere) {
  // Giving seat 3 a house takes it out of the free seats. Clients 2 to 5 get seats 2, 4, 5 and 6,
  // and clients 6 and 7 find none left.
  fPlayerByID(3)->Faction = kDraskar;  // a computer side: not a free seat
  std::vector<int> given;
  for (int client = 2; client <= 7; ++client)
    if (yPlayer* slot = fGiveSlot(client, "Player" + std::to_string(client))) given.push_back(slot->ID);
  EXPECT_EQ(given, (std::vector<int>{2, 4, 5, 6}));
  const yPlayer* four = fPlayerByID(4);
  // Seat 4 went to the second joiner, client 3. A seat handed to a joining client has Human set to
  // -1.
  EXPECT_EQ(four->Client, 3);
  EXPECT_EQ(four->Human, -1);
  EXPECT_EQ(four->Name, "Player3");

  // Freeing a seat outside a game puts back the computer seat's defaults: its Comp name, no house,
  // and Client and Human of 0.
  fFreeSlot(3, /*inGame=*/false);
  EXPECT_EQ(four->Client, 0);
  EXPECT_EQ(four->Human, 0);
  EXPECT_EQ(four->Name, "Comp3");
  EXPECT_EQ(four->Faction, kNoHouse);

  // In a game the side plays on under the computer, house and colour kept.
  yPlayer* two = fPlayerByID(2);
  two->Faction = kQirell;
  // Freeing a seat during a game clears the name but keeps the house, so the computer plays the
  // side on.
  fFreeSlot(2, /*inGame=*/true);
  EXPECT_EQ(two->Human, 0);
  EXPECT_EQ(two->Client, 0);
  EXPECT_EQ(two->Faction, kQirell);
  EXPECT_TRUE(two->Name.empty());
}

TEST_F(LobbyMessagesTest, AJoinersNameIsCutToWhatTheLobbyShows) {
  const yPlayer* slot = fGiveSlot(2, std::string(500, 'x'));
  ASSERT_NE(slot, nullptr);
  // A 500-character name is cut to exactly kMaxNameLength.
  EXPECT_EQ(slot->Name.size(), kMaxNameLength);
}

// The host applies a client's house and colour to the sender's own seat only.
TEST_F(LobbyMessagesTest, TheHostTakesAClientsHouseAndColourForItsOwnSeatOnly) {
  yPlayer* seat = fGiveSlot(2, "Bo");
  ASSERT_NE(seat, nullptr);
  // fHostApplyLobby returns the seat it changed, and nullptr when it refuses the body.
  EXPECT_EQ(fHostApplyLobby(2, fClientHouseBody(kQirell)), seat);
  EXPECT_EQ(seat->Faction, kQirell);
  EXPECT_EQ(fHostApplyLobby(2, fClientColourBody(10, 200, 30)), seat);
  EXPECT_EQ(seat->Red, 10);
  EXPECT_EQ(seat->Green, 200);
  EXPECT_EQ(seat->Blue, 30);
  EXPECT_EQ(fHostApplyLobby(2, fClientHouseColourBody(kDraskar, 5, 6, 7)), seat);
  EXPECT_EQ(seat->Faction, kDraskar);
  EXPECT_EQ(seat->Blue, 7);
  // Sets house kQirell and green 200 again, the values each refused case below must leave
  // untouched.
  EXPECT_EQ(fHostApplyLobby(2, fClientHouseBody(kQirell)), seat);
  EXPECT_EQ(fHostApplyLobby(2, fClientColourBody(10, 200, 30)), seat);

  struct Case {
    const char* what;
    int sender;
    std::string body;
  };
  const std::vector<Case> refused = {
      {"a client with no seat", 3, fClientHouseBody(kDraskar)},
      {"the host itself", 1, fClientHouseBody(kDraskar)},
      {"the mercenaries' house", 2, fClientHouseBody(kMercenaries)},
      {"a negative house", 2, fClientHouseBody(-1)},
      {"a colour above 255", 2, fClientColourBody(0, 256, 0)},
      {"a colour cut short", 2, P::ZInt(kLobbyClientColour) + ints({1, 2})},
      {"house and colour with a bad colour", 2, ints({kLobbyClientHouseColour, kDraskar, 1, 2, -5})},
      {"a host's sub-code", 2, fLobbyBody(kLobbyCredits)},
      {"an empty body", 2, ""},
      {"an integer that never ends", 2, std::string(3, '\x01')},
  };
  for (const Case& c : refused) {
    // After every refusal, both the sender's seat and the host's own seat must be unchanged.
    EXPECT_EQ(fHostApplyLobby(c.sender, c.body), nullptr) << c.what;
    EXPECT_EQ(seat->Faction, kQirell) << c.what;
    EXPECT_EQ(seat->Green, 200) << c.what;
    EXPECT_EQ(fPlayerByID(1)->Faction, kValorne) << c.what;
  }
}

// What the host sends, a client applies: options, its seat, each slot.
TEST_F(LobbyMessagesTest, AClientAppliesWhatTheHostSends) {
  gStartCredits = 2500;
  gUnitCap = 150;
  gTechLevel = 8;
  gVictoryMode = kSpiceRace;
  const yPlayer* host = fPlayerByID(1);
  std::vector<std::string> bodies;
  // fLobbyBody encodes the current global value of each option, so the bodies are built before the
  // globals are reset below.
  for (int code : {kLobbyCredits, kLobbyUnitCap, kLobbyTechLevel, kLobbyVictory}) bodies.push_back(fLobbyBody(code));
  // The map size travels as its menu label, and the client reads 96 from it.
  bodies.push_back(fMapSizeBody("96 x 96 (2-6 players)"));
  bodies.push_back(fLobbyBody(kLobbySlot, host));
  yPlayer* mine = fPlayerByID(4);
  // kLobbyYourSlot tells the client that seat 4 is its own.
  bodies.push_back(fLobbyBody(kLobbyYourSlot, mine));

  // The client's own world, before it hears anything.
  gStartCredits = 1000, gUnitCap = 50, gTechLevel = 1, gVictoryMode = 0, gMapWidth = gMapHeight = 64;
  // The host's house is cleared here so that only the kLobbySlot body can bring back kValorne.
  fPlayerByID(1)->Faction = kNoHouse;
  // On receiving its own seat, the client writes its local house and name into it, giving mine
  // kDraskar and "Cy".
  gLocalFaction = kDraskar;
  gLocalName = "Cy";
  for (const std::string& body : bodies) {
    ClientLobbyNews news;
    EXPECT_TRUE(fClientApplyLobby(body, news));
  }
  EXPECT_EQ(gStartCredits, 2500);
  EXPECT_EQ(gUnitCap, 150);
  EXPECT_EQ(gTechLevel, 8);
  EXPECT_EQ(gVictoryMode, kSpiceRace);
  EXPECT_EQ(gMapWidth, 96);
  EXPECT_EQ(gMapHeight, 96);
  EXPECT_EQ(fPlayerByID(1)->Faction, kValorne);
  // The host seat was created with blue 200, yet after the slot body its blue is 255, taken from
  // its house.
  EXPECT_EQ(fPlayerByID(1)->Blue, 255) << "a slot's colour becomes its house's";
  EXPECT_EQ(LocalPlayerID, 4);
  EXPECT_EQ(mine->Human, 1);
  EXPECT_EQ(mine->Faction, kDraskar);
  EXPECT_EQ(mine->Name, "Cy");
}

// A hostile host's bodies change nothing on the client.
TEST_F(LobbyMessagesTest, AClientRefusesBadLobbyBodies) {
  // Each body must be refused with false. After the loop, the seat, names, colours and options
  // must still hold the fixture's values.
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"a seat beyond the slots", ints({kLobbyYourSlot, 9})},
      {"the mercenaries' seat", ints({kLobbyYourSlot, kMercenaryPlayerID})},
      {"a seat of 0", ints({kLobbyYourSlot, 0})},
      {"a colour for no slot", ints({kLobbyColour, 40, 1, 2, 3})},
      {"a colour out of range", ints({kLobbyColour, 2, 1, 2, 300})},
      {"a slot with a name past the body", ints({kLobbySlot, 2}) + P::ZInt(50) + "short"},
      {"a slot with a fifth house", ints({kLobbySlot, 2}) + P::ZString("x") + ints({7, 1})},
      {"a slot with difficulty 9", ints({kLobbySlot, 2}) + P::ZString("x") + ints({0, 9})},
      {"credits below 0", ints({kLobbyCredits, -5})},
      {"a unit cap of 0", ints({kLobbyUnitCap, 0})},
      {"tech level 40", ints({kLobbyTechLevel, 40})},
      {"a third victory mode", ints({kLobbyVictory, 2})},
      {"a map file, not sent yet", ints({kLobbyMapFile, 1})},
      {"a map size of 1000", P::ZInt(kLobbyMapSize) + P::ZString("1000 x 1000")},
      {"a map size label without a number", P::ZInt(kLobbyMapSize) + P::ZString("big")},
      {"an option with no value", ints({kLobbyCredits})},
      {"an unknown sub-code", ints({4242, 1})},
      {"nothing", ""},
  };
  for (const auto& [what, body] : refused) {
    ClientLobbyNews news;
    EXPECT_FALSE(fClientApplyLobby(body, news)) << what;
  }
  // The client's own seat stays 1, since every seat message above was refused.
  EXPECT_EQ(LocalPlayerID, 1);
  EXPECT_EQ(fPlayerByID(2)->Faction, kNoHouse);
  EXPECT_EQ(fPlayerByID(2)->Name, "Comp1");
  EXPECT_EQ(fPlayerByID(2)->Red, 255);
  EXPECT_EQ(gStartCredits, 1500);
  EXPECT_EQ(gUnitCap, 100);
  EXPECT_EQ(gTechLevel, 5);
  EXPECT_EQ(gMapWidth, 64);
}

TEST(LobbyMessageValues, MapSizeLabelsAndSeeds) {
  // The leading number of a label becomes the size: 32 and 128 are accepted. For 100, an empty
  // label or a negative value, the result is 0.
  EXPECT_EQ(fMapSizeFromLabel("32 x 32 (2 players)"), 32);
  EXPECT_EQ(fMapSizeFromLabel("128 x 128"), 128);
  EXPECT_EQ(fMapSizeFromLabel("100 x 100"), 0);
  EXPECT_EQ(fMapSizeFromLabel(""), 0);
  EXPECT_EQ(fMapSizeFromLabel("-64"), 0);

  unsigned long long seed = 0;
  // The largest unsigned 64-bit value parses, and one more is refused. A sign, trailing letters, a
  // leading space or an exponent is refused as well.
  EXPECT_TRUE(fParseSeed("18446744073709551615", seed));
  EXPECT_EQ(seed, 18446744073709551615ull);
  EXPECT_TRUE(fParseSeed("0", seed));
  EXPECT_EQ(seed, 0u);
  for (const char* bad : {"", "18446744073709551616", "-1", "12a", " 5", "1e9"}) EXPECT_FALSE(fParseSeed(bad, seed)) << bad;
}

}  // namespace
