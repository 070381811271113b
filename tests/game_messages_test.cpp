// Game messages: the host's changes carried to a client world and applied
// there; a client's requests checked and applied on the host; bodies from
// a hostile peer refused with nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/world_reset.h"
#include "interface/control_groups.h"
#include "interface/interface_hooks.h"
#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "players/production_queue.h"
#include "sync/game_messages.h"
#include "units/order.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/cell_changes.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// The sender used for requests from player 2's machine. The host's messages come in as
// kHostClientID.
constexpr int kRemoteClient = 2;  // the session ID of player 2's machine
// The map side in cells for every world made here.
constexpr int kMap = 32;

// Builds a message body by joining the ZInt encoding of each value in order.
std::string ints(std::initializer_list<int> values) {
  std::string body;
  for (int v : values) body += TNetPack::ZInt(v);
  return body;
}

// Everything a message could change, as text: two equal fingerprints mean
// an equal world as far as the messages reach.
std::string fingerprint() {
  // The text holds a line per unit and per player, then a hash of every cell's terrain, tile,
  // spice, slab and built values, then the queues, the masses, list counts, timers and the message
  // lines.
  std::ostringstream out;
  // Units are written in UnitList order, so two worlds match only if they hold their units in the
  // same order.
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    out << "u" << u->ID << ' ' << u->owner << ' ' << u->Index << ' ' << u->faction << ' ' << u->XCell << ' '
        << u->YCell << ' ' << u->currentstrength << ' ' << u->Buildtimer << ' ' << u->Order << ' ' << u->Retreat
        << ' ' << u->Group << ' ' << u->GroupSpeed << ' ' << u->Repairing << ' ' << u->Flying << ' '
        << u->listWaypoint.count() << '\n';
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    out << "p" << p->ID << ' ' << p->Name << ' ' << p->Spice << ' '
        << p->SpiceMax << ' ' << p->PowerMade << ' ' << p->UnitsLost << ' ' << p->Group << ' ' << p->RetreatX << ' '
        << p->RetreatY << ' ' << p->DefaultRetreat << ' ' << p->DefaultOrder << ' ' << p->DefaultAggression << ' '
        << p->Autorepair << ' ' << p->RepairUnits << ' ' << p->Maintain << ' ' << int{p->OpenBays} << ' '
        << int{p->Takeoffs} << ' ' << p->tMixer << ' ' << p->AllyChosen;
    for (int v : p->GroupFormation) out << ' ' << v;
    for (int v : p->Upgrades) out << ' ' << v;
    // Built counts are taken for four codes only, as Index/BIndex pairs.
    for (int code : {kConstructionYard, kRefinery, kTank, kTrooper}) out << ' ' << p->Index[code] << '/' << p->BIndex[code];
    // Zero spending entries are left out, so a client that received no spending still matches a
    // host where nothing was spent.
    for (float s : p->SpentOn)
      if (s != 0) out << ' ' << s;
    out << '\n';
  }
  std::string cells;
  for (int x = 1; x <= gMapWidth; ++x)
    for (int y = 1; y <= gMapHeight; ++y)
      cells += std::to_string(rTerrain[x][y]) + ',' + std::to_string(rTile[x][y]) + ',' + std::to_string(rSpice[x][y]) +
               ',' + std::to_string(rSlab[x][y]) + ',' + std::to_string(rBuilt[x][y]) + ';';
  // Only the hash of the cell text goes in, which keeps the fingerprint short on a 32 × 32 map.
  out << "cells " << std::hash<std::string>{}(cells) << "\nq";
  for (ListWalk<yQueue> walk(QueueList); yQueue* q = walk.next();)
    out << ' ' << q->Owner << ':' << q->Index << '@' << q->X << ',' << q->Y << '=' << q->Timer;
  out << "\nm";
  for (ListWalk<yPSM> walk(PSMList); yPSM* m = walk.next();) out << ' ' << m->X << ',' << m->Y << ',' << m->Sprite;
  out << "\nmerc" << MercList.count() << " worm" << gWormTimer << " storm" << gSandstorm << " on" << gGameOn;
  out << " bullets" << BulletList.count() << " orders" << OrderList.count();
  // Chat and notices on the message lines are compared too.
  for (const std::string& line : gMessageLines) out << '|' << line;
  return out.str();
}

class GameMessagesTest : public ::testing::Test {
 protected:
  // Each test starts with the unit catalogue filled, tech level 8 and a cap of 250 units.
  void SetUp() override {
    fFillCatalogue();
    gTechLevel = 8;
    gUnitCap = 250;
  }
  void TearDown() override {
    // Puts the network mode, the host flag, the local player and the local house back to their
    // single-player values for the next test.
    fClearWorld();
    fCollectGarbage();
    gNetMode = gNetHost = 0;
    LocalPlayerID = 1;
    gLocalFaction = kValorne;
  }

  // The same map and sides on every machine; player 1 plays at the host
  // (client 1), player 2 at client 2, player 3 is the computer. `asHost`
  // makes this machine the host, else client 2.
  void makeWorld(bool asHost) {
    fClearWorld();
    fCollectGarbage();
    fMakeFlatMap(kMap);
    // Columns 1 to 16 are rock and the rest sand. Buildings and slabs in the tests sit on the rock
    // half, and the "slab on sand" case uses x = 20.
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= kMap; ++y) rTerrain[x][y] = kTerrainRock;
    // A fixed seed, so the host and client worlds made here draw the same random numbers.
    fSeedRandom(11);
    gNetMode = asHost ? 1 : 2;
    gNetHost = asHost ? 1 : 0;
    gWormTimer = -100;
    // The second argument is 1 for this machine's own player, -1 for the other human and 0 for the
    // computer and the mercenaries, so the roles swap with asHost.
    host = yPlayer::CreateIt(1, asHost ? 1 : -1, kValorne, 0, 0, 200, "Hosting");
    remote = yPlayer::CreateIt(2, asHost ? -1 : 1, kDraskar, 200, 0, 0, "Remote");
    computer = yPlayer::CreateIt(3, 0, kQirell, 0, 200, 0, "Computer");
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    host->Client = 1;
    remote->Client = kRemoteClient;
    LocalPlayerID = asHost ? 1 : 2;
    gLocalFaction = asHost ? kValorne : kDraskar;
    // Every player starts with 5000 spice and the whole map explored.
    for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
      p->Spice = 5000;
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 1;
    }
    CurrentPlayer = host;
  }

  // A building completed as the game completes one: full strength, Complete run on its owner, and
  // the owner's build menus rebuilt so the menu checks see it.
  yUnit* finished(int code, yPlayer* owner, int cx, int cy) {
    yUnit* b = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 0, 0, 0);
    b->Buildtimer = 0;
    b->currentstrength = b->strength;
    b->Complete(*owner);
    fRebuildBuildMenus(*owner);
    return b;
  }
  // A unit created standing on its own cell. OrderList is emptied, which drops any order its
  // creation queued, and the unit is set to Stop.
  yUnit* unit(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();
    u->Order = kOrderStop;
    return u;
  }
  // What the host's frame sends: every unit's change record, then the buffers.
  void endHostFrame() {
    // Catalog writes each unit's changed fields into the out buffers. fTakeChangeMessages then
    // turns the buffers into messages, and the messages pile up in sent across frames.
    for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->Catalog();
    for (OutgoingMessage& m : fTakeChangeMessages()) sent.push_back(std::move(m));
  }
  void deliverAll() {
    // Replays every message in sent, in sending order, as if it came from the host, and each one
    // must apply.
    for (const OutgoingMessage& m : sent)
      EXPECT_EQ(fApplyGameMessage(m.index, kHostClientID, m.body), MessageOutcome::Applied) << "message " << m.index;
  }
  MessageOutcome fromRemote(int index, const std::string& body) {
    return fApplyGameMessage(index, kRemoteClient, body);
  }

  // The three sides made by makeWorld, replaced on each call.
  yPlayer* host = nullptr;
  yPlayer* remote = nullptr;
  yPlayer* computer = nullptr;
  std::vector<OutgoingMessage> sent;
};

// ---- The host's changes on a client ----

TEST_F(GameMessagesTest, AClientWorldFollowsTheHostsChanges) {
  // The host world changes over four frames. A fresh client world that only receives the messages
  // must then give the same fingerprint.
  makeWorld(true);
  yUnit* yard = unit(kConstructionYard, remote, 4, 4);
  yUnit* refinery = unit(kRefinery, remote, 8, 4);
  yUnit* tank = unit(kTank, host, 20, 20);
  yUnit* trooper = unit(kTrooper, remote, 22, 22);
  // The first frame carries the four creations.
  endHostFrame();
  // Both buildings take their last construction step over two frames.
  for (yUnit* b : {yard, refinery}) {
    b->Buildtimer = 1;
    b->currentstrength = b->strength - 10;
  }
  endHostFrame();
  // Complete runs as the owner's own frame would run it.
  CurrentPlayer = remote;
  for (yUnit* b : {yard, refinery}) {
    b->Buildtimer = 0;
    b->currentstrength = b->strength;
    b->Complete(*remote);  // the refinery orders its harvester
  }
  // A loss of strength and a new order on the host player's tank.
  tank->currentstrength -= 100;
  tank->Order = kOrderGuard;
  fLaySlab(*remote, 3, 3);
  ySpice::CreateIt(16 * 25, 16 * 25, 350);
  // fSyncCell records the changed cell for the cells buffer.
  fSyncCell(25, 25);
  yPSM::Place(16 * 28, 16 * 28, 2, 9000);
  endHostFrame();
  // The trooper's end and the queue timer change go out in the last frame.
  trooper->Explode();
  // Each queue entry is marked dirty, so Catalog reports its timer of 3.
  for (ListWalk<yQueue> walk(remote->ListQueue); yQueue* q = walk.next();) {
    q->Timer = 3;
    q->IsDirty = 1;
    q->Catalog();
  }
  endHostFrame();
  ASSERT_FALSE(remote->ListQueue.empty()) << "the finished refinery ordered a harvester";
  const std::string onHost = fingerprint();
  // Kept before makeWorld(false) replaces the players.
  const int spiceMax = remote->SpiceMax;

  // The same start world on the client side. The units exist there only through the creation
  // messages.
  makeWorld(false);
  deliverAll();
  EXPECT_EQ(remote->SpiceMax, spiceMax);
  // Orders given at creation wait on the client too; the lists of pending
  // orders and the slab's mixer are each machine's own.
  OrderList.clear();
  remote->tMixer = remote->Mixer;
  // Cuts each " orders N" piece up to the next '|', or to the end of the text when there are no
  // message lines.
  auto withoutPending = [](std::string s) {
    for (auto at = s.find(" orders"); at != std::string::npos; at = s.find(" orders", at + 1))
      s.erase(at, s.find('|', at) - at);
    return s;
  };
  EXPECT_EQ(withoutPending(fingerprint()), withoutPending(onHost));
}

TEST_F(GameMessagesTest, AnOrderOnlyChangeIsExactlyIdOwnerAndTheOrder) {
  makeWorld(true);
  yUnit* tank = unit(kTank, host, 20, 20);
  // The first record after creation is written, then the buffer is cleared so only the next record
  // is checked.
  tank->ChangeRecord();  // the first record carries everything set at creation
  gOutUnitStates.clear();
  tank->Order = kOrderPatrol;
  tank->Catalog();
  // The expected bytes are the unit ID, the owner ID, then one packed string holding field tag 4
  // and the new order.
  EXPECT_EQ(gOutUnitStates, ints({tank->ID, host->ID}) + TNetPack::ZString(ints({4, kOrderPatrol})));
}

TEST_F(GameMessagesTest, AFinishedRefineryRaisesTheClientsStorageOnce) {
  makeWorld(false);
  // Made at the host: its creation arrives, then its last step, then the
  // same record again (a repeated report finishes nothing twice).
  const std::string creation = ints({200001, kRefinery, 2, kDraskar, 16 * 8, 16 * 4, 0, 0});
  // The creation body holds the ID, the code, the owner, the house, pixel x and y, and two zeros.
  ASSERT_EQ(fApplyGameMessage(kMsgUnitCreations, kHostClientID, creation), MessageOutcome::Applied);
  // Field tag 12 carries the build timer: 1 is the last step and 0 is done.
  const std::string lastStep = ints({200001, 2}) + TNetPack::ZString(ints({12, 1}));
  const std::string done = ints({200001, 2}) + TNetPack::ZString(ints({12, 0}));
  const int before = remote->SpiceMax;
  // Even with the done record applied twice, storage rises by 1000 only once, one container is
  // counted, Index becomes 1 and BIndex stays 0.
  for (const std::string& body : {lastStep, done, done})
    EXPECT_EQ(fApplyGameMessage(kMsgUnitStates, kHostClientID, body), MessageOutcome::Applied);
  EXPECT_EQ(remote->SpiceMax, before + 1000);
  EXPECT_EQ(remote->SpiceContainers, 1);
  EXPECT_EQ(remote->Index[kRefinery], 1);
  EXPECT_EQ(remote->BIndex[kRefinery], 0);
  EXPECT_EQ(gNoticeLines[0], "Draskar Spice Refinery completed.");
}

TEST_F(GameMessagesTest, CompletionAndFlightTagsOnAnotherKindOfUnitChangeNoCounts) {
  makeWorld(false);
  yUnit* tank = unit(kTank, remote, 20, 20);
  yUnit* yard = unit(kConstructionYard, remote, 4, 4);
  // Buildtimer 1, so a done report would have something to finish.
  tank->Buildtimer = 1;
  const int tanks = remote->Index[kTank];
  auto record = [](yUnit* u, std::initializer_list<int> fields) {
    return ints({u->ID, u->owner}) + TNetPack::ZString(ints(fields));
  };
  EXPECT_EQ(fApplyGameMessage(kMsgUnitStates, kHostClientID, record(tank, {12, 0})), MessageOutcome::Applied);
  EXPECT_EQ(remote->Index[kTank], tanks) << "a vehicle is never completed";
  // A record of several movement tags leaves the yard unflown, at its created pixel x of 64 (16 ×
  // 4), and still on its cell.
  EXPECT_EQ(fApplyGameMessage(kMsgUnitStates, kHostClientID, record(yard, {14, 2, 13, 3, 64, 64, 21, 80, 80})),
            MessageOutcome::Applied);
  EXPECT_EQ(yard->Flying, 0);
  EXPECT_EQ(yard->XCell, 64);
  EXPECT_EQ(rBuildingID[4][4], yard->ID) << "a building never lifts off or rolls";
  // A carried tank leaves its cell.
  EXPECT_EQ(rUnitClass[20][20], kHeavyVehicle);
  EXPECT_EQ(fApplyGameMessage(kMsgUnitStates, kHostClientID, record(tank, {14, 2})), MessageOutcome::Applied);
  EXPECT_EQ(rUnitClass[20][20], 0);
}

TEST_F(GameMessagesTest, LongBuffersAreCutAtRecordBoundariesAndLoseNothing) {
  makeWorld(true);
  std::string all;
  // 20000 spice placements over the 32 × 32 grid revisit each cell many times with amounts from 1
  // to 700. This fills the cells buffer past two full bodies.
  for (int i = 0; i < 20000; ++i) {
    const int x = 1 + i % kMap, y = 1 + (i / kMap) % kMap;
    ySpice::CreateIt(16 * x, 16 * y, 1 + i % 700);
    fSyncCell(x, y);
  }
  all = gOutCells;
  ASSERT_GT(all.size(), 2 * kMaxBodyBytes);
  std::vector<OutgoingMessage> out = fTakeChangeMessages();
  EXPECT_TRUE(gOutCells.empty());
  // At least three messages, each within the body limit, whose joined bodies equal the buffer: the
  // cut neither splits nor drops bytes.
  ASSERT_GE(out.size(), 3u);
  std::string joined;
  for (const OutgoingMessage& m : out) {
    EXPECT_EQ(m.index, kMsgCells);
    EXPECT_LE(m.body.size(), kMaxBodyBytes);
    joined += m.body;
  }
  EXPECT_EQ(joined, all);
  const std::string onHost = fingerprint();
  makeWorld(false);
  // Each piece applies on its own, so every piece starts and ends on a record boundary.
  for (const OutgoingMessage& m : out)
    EXPECT_EQ(fApplyGameMessage(m.index, kHostClientID, m.body), MessageOutcome::Applied) << "each piece reads whole";
  EXPECT_EQ(fingerprint(), onHost);
}

TEST_F(GameMessagesTest, BuffersGoOutInTheOrderClientsApplyThem) {
  makeWorld(true);
  // Eight buffers are filled and shots is left empty. The messages taken must come out in the
  // fixed order shown, one for each filled buffer.
  gOutExplosions = ints({1, 1});
  gOutShots.clear();
  gOutBlownMasses = ints({16, 16});
  gOutUnitStates = ints({1, 1}) + TNetPack::ZString("");
  gOutUnitCreations = ints({1, 2, 3, 4, 5, 6, 7, 8});
  gOutQueueTimers = ints({1, 2, 3, 4});
  gOutQueueEntries = ints({1, 2, 3, 4});
  gOutNewMasses = ints({1, 2, 3, 4});
  gOutCells = ints({1, 2, 3, 4, 5, 6, 7});
  std::vector<int> order;
  for (const OutgoingMessage& m : fTakeChangeMessages()) order.push_back(m.index);
  EXPECT_EQ(order, (std::vector<int>{2, 6, 15, 16, 4, 3, 7, 11}));
}

TEST_F(GameMessagesTest, StatisticsAndSpendingReachTheClient) {
  makeWorld(true);
  remote->Spice = 1234.5f;
  remote->PowerMade = 300;
  remote->UnitsLost = 4;
  remote->SpentOn[kTank] = 900;
  remote->SpentOn[kSpiceHarvestedEntry] = 7000;
  // A cycle on which spending is due; one cycle later it is not.
  gCycle = 180 + 75;
  const std::vector<OutgoingMessage> out = fTakePlayerMessages();
  ASSERT_EQ(out.size(), 2u) << "only the remote human's, statistics then spending";
  EXPECT_EQ(out[0].index, kMsgPlayerStatistics);
  EXPECT_EQ(out[1].index, kMsgSpending);
  const std::string stats = out[0].body, spending = out[1].body;
  // One cycle on, with no statistics changed, nothing goes out.
  ++gCycle;
  EXPECT_TRUE(fTakePlayerMessages().empty()) << "nothing changed since, and spending waits its cycle";
  // The client world, where the saved bodies bring the numbers across.
  makeWorld(false);
  EXPECT_EQ(fApplyGameMessage(kMsgPlayerStatistics, kHostClientID, stats), MessageOutcome::Applied);
  EXPECT_EQ(fApplyGameMessage(kMsgSpending, kHostClientID, spending), MessageOutcome::Applied);
  EXPECT_FLOAT_EQ(remote->Spice, 1234.5f);
  EXPECT_EQ(remote->PowerMade, 300);
  EXPECT_EQ(remote->UnitsLost, 4);
  EXPECT_FLOAT_EQ(remote->SpentOn[kTank], 900);
  EXPECT_FLOAT_EQ(remote->SpentOn[kSpiceHarvestedEntry], 7000);
}

TEST_F(GameMessagesTest, WormTimerStormMassesAndTheStartSignal) {
  makeWorld(false);
  gWormTimer = -3;
  // The worm timer travels as decimal text.
  EXPECT_EQ(fApplyGameMessage(kMsgWormTimer, kHostClientID, "75"), MessageOutcome::Applied);
  EXPECT_EQ(gWormTimer, 75);
  EXPECT_EQ(fApplyGameMessage(kMsgSandstorm, kHostClientID, ""), MessageOutcome::Applied);
  EXPECT_EQ(gSandstorm, kSandstormFromHost);
  // A new mass at pixel (320, 336) marks cell (20, 21) in rBloom, and a blown mass at the same
  // pixels removes it.
  EXPECT_EQ(fApplyGameMessage(kMsgNewMasses, kHostClientID, ints({16 * 20, 16 * 21, 1, 500})),
            MessageOutcome::Applied);
  ASSERT_EQ(PSMList.count(), 1u);
  EXPECT_EQ(rBloom[20][21], 1);
  EXPECT_EQ(fApplyGameMessage(kMsgBlownMasses, kHostClientID, ints({16 * 20, 16 * 21})), MessageOutcome::Applied);
  EXPECT_TRUE(PSMList.empty());
  // The mercenary entry point, in pixels.
  EXPECT_EQ(fApplyGameMessage(kMsgMercenaryEntry, kHostClientID, ints({16, 16 * 9})), MessageOutcome::Applied);
  EXPECT_EQ(gMercEntryX, 16);
  EXPECT_EQ(gMercEntryY, 16 * 9);
  EXPECT_EQ(fApplyGameMessage(kMsgGameOn, kHostClientID, ""), MessageOutcome::Applied);
  EXPECT_EQ(gGameOn, 1);
}

// ---- A client's requests on the host ----

TEST_F(GameMessagesTest, DemolishAndAbandonRequestsBothEndTheBuilding) {
  makeWorld(true);
  finished(kConstructionYard, remote, 2, 2);
  yUnit* standing = finished(kWindtrap, remote, 6, 2);
  // A barracks left half built, at half its build time and half its strength.
  yUnit* site = yUnit::CreateIt(kBarracks, remote->ID, remote->Faction, 16 * 6, 16 * 6, 0, 0, 0);
  site->Buildtimer = site->Buildtime / 2;
  site->currentstrength = site->strength / 2;
  const float credits = remote->Spice;
  // Two (player, building) records in one body. Both buildings are marked with strength -99999,
  // and part of their cost comes back.
  EXPECT_EQ(fromRemote(kMsgReturnBuilding, ints({2, standing->ID, 2, site->ID})), MessageOutcome::Applied);
  EXPECT_EQ(standing->currentstrength, -99999);
  EXPECT_EQ(site->currentstrength, -99999);
  EXPECT_GT(remote->Spice, credits) << "part of what was built returns";
  // Already marked: never refunded twice.
  const float after = remote->Spice;
  // A second request for a building already marked is refused and pays nothing.
  EXPECT_EQ(fromRemote(kMsgReturnBuilding, ints({2, standing->ID})), MessageOutcome::Refused);
  EXPECT_FLOAT_EQ(remote->Spice, after);
}

TEST_F(GameMessagesTest, RequestsActAsTheLocalPlayersCommandsWould) {
  makeWorld(true);
  finished(kConstructionYard, remote, 2, 2);
  finished(kTradingPost, remote, 2, 8);
  // Puts an entry on the trading menu, so the mercenary hire below is offered.
  remote->MenuTrade[0] = 1;
  yUnit* a = unit(kTank, remote, 20, 20);
  yUnit* b = unit(kSiegeTank, remote, 22, 20);
  yUnit* c = unit(kQuad, remote, 24, 20);

  // A building for the slot's house, whatever house the body names.
  EXPECT_EQ(fromRemote(kMsgPlaceBuilding, ints({2, kWindtrap, kQirell, 16 * 5, 16 * 2})), MessageOutcome::Applied);
  ASSERT_NE(rBuildingID[5][2], 0);
  EXPECT_EQ(fBuildingByID(rBuildingID[5][2])->faction, kDraskar);

  // Group members travel packed as one string; the formation follows.
  EXPECT_EQ(fromRemote(kMsgGroupMembers, ints({2, 4}) + TNetPack::ZString(ints({a->ID, b->ID}))),
            MessageOutcome::Applied);
  EXPECT_EQ(fromRemote(kMsgGroupFormation, ints({2, 4, 1})), MessageOutcome::Applied);
  EXPECT_EQ(a->Group, 4);
  EXPECT_EQ(b->Group, 4);
  EXPECT_EQ(c->Group, -1);
  EXPECT_EQ(remote->GroupFormation[4], 1);
  // The group speed is the larger speed value of the two members, and it is copied to each member.
  EXPECT_EQ(remote->GroupSpeed[4], std::max(a->speed, b->speed));
  EXPECT_EQ(a->GroupSpeed, remote->GroupSpeed[4]);
  // The group again with one member: the others leave it.
  EXPECT_EQ(fromRemote(kMsgGroupMembers, ints({2, 4}) + TNetPack::ZString(ints({c->ID}))), MessageOutcome::Applied);
  EXPECT_EQ(a->Group, -1);
  EXPECT_EQ(a->GroupSpeed, 0);
  EXPECT_EQ(c->Group, 4);

  // Mercenaries come from the edge nearest their destination, not the body's.
  const float credits = remote->Spice;
  // The body holds the player, the group code and two pixel points. The entry comes out at (16,
  // 256), the point the host picks, and the cost is charged.
  EXPECT_EQ(fromRemote(kMsgHireMercenaries, ints({2, kLightMercGroup, 16 * 3, 16 * 16, 16 * 30, 16 * 30})),
            MessageOutcome::Applied);
  ASSERT_EQ(MercList.count(), 1u);
  EXPECT_EQ(MercList.first()->SX, 16);
  EXPECT_EQ(MercList.first()->SY, 16 * 16);
  EXPECT_FLOAT_EQ(remote->Spice, credits - fItemCost(kLightMercGroup));

  // The body holds the unit ID, the player, the order, pixel x and y, and a last 0. The order
  // becomes the unit's one waypoint.
  EXPECT_EQ(fromRemote(kMsgUnitOrder, ints({a->ID, 2, kOrderMove, 16 * 25, 16 * 25, 0})), MessageOutcome::Applied);
  ASSERT_EQ(a->listWaypoint.count(), 1u);
  EXPECT_EQ(a->listWaypoint.first()->Order, kOrderMove);
  // The retreat flag also sets the retreat point on the player's units, as tank a shows.
  EXPECT_EQ(fromRemote(kMsgRetreatFlag, ints({2, 16 * 9, 16 * 10})), MessageOutcome::Applied);
  EXPECT_EQ(a->RetreatX, 16 * 9);
  // A slab at cell (3, 5) on rock. Placing it starts the mixer, so a second slab straight after is
  // refused.
  EXPECT_EQ(fromRemote(kMsgPlaceSlab, ints({2, 3, 5})), MessageOutcome::Applied);
  EXPECT_EQ(rSlab[3][5], 1);
  EXPECT_EQ(remote->tMixer, remote->Mixer);
  EXPECT_EQ(fromRemote(kMsgPlaceSlab, ints({2, 3, 6})), MessageOutcome::Refused) << "the mixer cools down first";
  // The body is the player, then seven switches of 0 or 1.
  EXPECT_EQ(fromRemote(kMsgSupportSwitches, ints({2, 0, 1, 0, 1, 0, 1, 0})), MessageOutcome::Applied);
  EXPECT_EQ(remote->SupportHarvies, 0);
  EXPECT_EQ(remote->Maintain, 0);
  EXPECT_EQ(remote->Takeoffs, 0);
}

// Filled by the send hook, and global because that hook is a lambda without captures.
std::vector<std::pair<int, std::string>> gSentToHost;

TEST_F(GameMessagesTest, AClientsGroupAssignmentReadsWholeOnTheHost) {
  makeWorld(false);
  yUnit* a = unit(kTank, remote, 20, 20);
  yUnit* b = unit(kQuad, remote, 22, 20);
  unit(kTrike, remote, 24, 20);
  a->Selected = b->Selected = 1;
  CurrentPlayer = remote;
  gSentToHost.clear();
  // The send hook captures what the client would send to the host.
  gInterfaceHooks.sendGameMessage = [](int code, const std::string& body, bool) { gSentToHost.emplace_back(code, body); };
  fAssignGroup(3);
  // The hooks are reset so later code sends nothing through the capture.
  gInterfaceHooks = InterfaceHooks{};
  ASSERT_EQ(gSentToHost.size(), 2u);
  EXPECT_EQ(gSentToHost[0].first, kMsgGroupMembers);
  EXPECT_EQ(gSentToHost[1].first, kMsgGroupFormation);

  makeWorld(true);  // the same units, the same IDs, at the host
  a = unit(kTank, remote, 20, 20);
  b = unit(kQuad, remote, 22, 20);
  yUnit* c = unit(kTrike, remote, 24, 20);
  // Each captured message is applied as a request from player 2's machine.
  for (const auto& [code, body] : gSentToHost) EXPECT_EQ(fromRemote(code, body), MessageOutcome::Applied);
  EXPECT_EQ(a->Group, 3) << "the first member is not lost";
  EXPECT_EQ(b->Group, 3);
  EXPECT_EQ(c->Group, -1);
  EXPECT_EQ(remote->Group, 3);
}

TEST_F(GameMessagesTest, ChatIsResentUnderTheSendersSlot) {
  makeWorld(true);
  // The body claims the Qirell colour and the name "The Host", with text that holds a line break,
  // printf-style percent sequences and 400 extra characters.
  const std::string claim = ints({kQirell}) + TNetPack::ZString("The Host") + ints({0}) +
                            TNetPack::ZString(std::string("hello\n%s%n") + std::string(400, 'x'));
  EXPECT_EQ(fromRemote(kMsgChat, claim), MessageOutcome::Applied);
  const auto line = std::find_if(gMessageLines.begin(), gMessageLines.end(), [](const std::string& l) { return !l.empty(); });
  ASSERT_NE(line, gMessageLines.end());
  // Shown under the sender's slot name rather than the claimed one. The line break becomes a
  // space, and the percent sequences stay as literal text.
  EXPECT_EQ(line->rfind("Remote: hello %s%n", 0), 0u) << *line;
  // The text after the name is cut to at most 200 characters.
  EXPECT_LE(line->size(), std::string("Remote: ").size() + 200);
  // The line takes the sender's house, Draskar, not the house the body named.
  EXPECT_EQ(gMessageFactions[static_cast<std::size_t>(line - gMessageLines.begin())], kDraskar);
}

TEST_F(GameMessagesTest, APeerThatLeavesGivesItsSlotToTheComputer) {
  makeWorld(true);
  // The body of the leaving message is ignored.
  EXPECT_EQ(fApplyGameMessage(kMsgPeerLeft, kRemoteClient, "whatever it said"), MessageOutcome::Applied);
  EXPECT_EQ(remote->Human, 0);
  EXPECT_EQ(remote->Client, 0);
  EXPECT_EQ(remote->Name, "");
  EXPECT_EQ(gMessageLines[0], "Remote has left the game.");
  // On a client, the host's own time-out hands the host's slot to the computer and names it with
  // "(host)".
  makeWorld(false);
  EXPECT_EQ(fApplyGameMessage(kMsgPeerTimedOut, kHostClientID, ""), MessageOutcome::Applied);
  EXPECT_EQ(gMessageLines[0], "Hosting (host) has left the game.");
  EXPECT_EQ(host->Human, 0);
  EXPECT_EQ(host->Client, 0);
}

// ---- Hostile bodies ----

struct Hostile {
  // A body that must be refused: a label for the failure output, then the message index, the
  // sending session and the bytes.
  const char* what;
  int index;
  int sender;
  std::string body;
};

class HostileBodiesTest : public GameMessagesTest {
 protected:
  void expectNothingChanges(const std::vector<Hostile>& cases) {
    // Each case must be refused, raise the refusal counter by exactly one and leave the
    // fingerprint unchanged, so a body refused partway leaves no partial change behind.
    for (const Hostile& h : cases) {
      const std::string before = fingerprint();
      const int refused = gRefusedGameMessages;
      EXPECT_EQ(fApplyGameMessage(h.index, h.sender, h.body), MessageOutcome::Refused) << h.what;
      EXPECT_EQ(gRefusedGameMessages, refused + 1) << h.what;
      EXPECT_EQ(fingerprint(), before) << h.what;
    }
  }
};

TEST_F(HostileBodiesTest, AClientRefusesWhatTheHostCannotHaveMeant) {
  makeWorld(false);
  yUnit* tank = unit(kTank, remote, 20, 20);
  unit(kConstructionYard, remote, 4, 4);
  gOutUnitCreations.clear();
  auto record = [&](std::initializer_list<int> fields) {
    return ints({tank->ID, 2}) + TNetPack::ZString(ints(fields));
  };
  // A well-formed cell record of seven values, used as the base of the cut and mixed cases.
  const std::string cell = ints({5, 5, 3, 0, 0, 1, 0});
  // Player 2 followed by 499 values, one short of a full spending body according to the case
  // names.
  std::string spending = ints({2});
  for (int i = 0; i < 499; ++i) spending += ints({1});
  // A packed shot record of an unknown kind.
  std::string shot = fPackShot(ShotRecord{0, 2, 0, 9999, 4, 0, 160, 160, 0, 0, 100, -1, 0, 0, 30, 0, 0});
  // Each case breaks one rule: a wrong sender, a short body, a value out of range or a reference
  // to no player.
  const std::vector<Hostile> cases = {
      {"cells from another client", kMsgCells, kRemoteClient, cell},
      {"cells cut short", kMsgCells, kHostClientID, cell.substr(0, cell.size() - 1)},
      {"cell off the map", kMsgCells, kHostClientID, ints({kMap + 1, 5, 3, 0, 0, 0, 0})},
      {"cell in the border", kMsgCells, kHostClientID, ints({0, 5, 3, 0, 0, 0, 0})},
      {"unknown terrain", kMsgCells, kHostClientID, ints({5, 5, 5, 0, 0, 0, 0})},
      {"slab out of range", kMsgCells, kHostClientID, ints({5, 5, 3, 0, 0, 3, 0})},
      {"negative spice", kMsgCells, kHostClientID, ints({5, 5, 1, 0, -1, 0, 0})},
      {"tile out of range", kMsgCells, kHostClientID, ints({5, 5, 1, 256, 0, 0, 0})},
      {"a good cell then a bad one", kMsgCells, kHostClientID, cell + ints({5, 5, 3, 0, 0, 9, 0})},
      {"unit change with an unwritten tag", kMsgUnitStates, kHostClientID, record({17, 1})},
      {"unit change cut inside its fields", kMsgUnitStates, kHostClientID, record({4, 2}).substr(0, 4)},
      {"order out of range", kMsgUnitStates, kHostClientID, record({4, 13})},
      {"negative build timer", kMsgUnitStates, kHostClientID, record({12, -1})},
      {"foot position out of range", kMsgUnitStates, kHostClientID, record({9, 4})},
      {"rolling far off the world", kMsgUnitStates, kHostClientID, record({13, 1, 1 << 30, 16})},
      {"a fields string longer than the body", kMsgUnitStates, kHostClientID,
       ints({tank->ID, 2}) + TNetPack::ZInt(1 << 28) + ints({4, 2})},
      {"creation for no player", kMsgUnitCreations, kHostClientID, ints({900001, kTank, 9, 1, 160, 160, 0, 0})},
      {"creation off the map", kMsgUnitCreations, kHostClientID, ints({200050, kTank, 2, 1, 16 * 40, 160, 0, 0})},
      {"creation with ID 0", kMsgUnitCreations, kHostClientID, ints({0, kTank, 2, 1, 160, 160, 0, 0})},
      {"creation cut short", kMsgUnitCreations, kHostClientID, ints({200051, kTank, 2, 1, 160, 160, 0})},
      {"mass with an unknown picture", kMsgNewMasses, kHostClientID, ints({160, 160, 3, 10})},
      {"shot of an unknown kind", kMsgShots, kHostClientID, shot},
      {"shot cut short", kMsgShots, kHostClientID, fPackShot(ShotRecord{}).substr(0, 10)},
      {"worm timer not a number", kMsgWormTimer, kHostClientID, "12abc"},
      {"worm timer too large", kMsgWormTimer, kHostClientID, "99999999999"},
      {"worm timer empty", kMsgWormTimer, kHostClientID, ""},
      {"storm with a body", kMsgSandstorm, kHostClientID, "x"},
      {"statistics for no player", kMsgPlayerStatistics, kHostClientID, ints({9}) + TNetPack::ZString(ints({2, 5}))},
      {"statistics with an unknown field", kMsgPlayerStatistics, kHostClientID,
       ints({2}) + TNetPack::ZString(ints({7, 5}))},
      {"credits not a number", kMsgPlayerStatistics, kHostClientID,
       ints({2}) + TNetPack::ZString(ints({1}) + TNetPack::ZFloat(std::numeric_limits<float>::quiet_NaN()))},
      {"credits beyond any game", kMsgPlayerStatistics, kHostClientID,
       ints({2}) + TNetPack::ZString(ints({1}) + TNetPack::ZFloat(3e38f))},
      {"queue entry off the map", kMsgQueueEntries, kHostClientID, ints({2, kTank, 0, 5})},
      {"spending one entry short", kMsgSpending, kHostClientID, spending},
      {"spending one entry long", kMsgSpending, kHostClientID, spending + ints({1, 1})},
      {"conversion to no player", kMsgConversions, kHostClientID, ints({0, tank->ID})},
      {"mercenaries entering off the grid", kMsgMercenaryEntry, kHostClientID, ints({-16, 16})},
      {"start signal with a body", kMsgGameOn, kHostClientID, "x"},
      {"a client's request reaching a client", kMsgQueueOrder, kHostClientID, ints({2, kTank, 20, 20})},
      {"chat from another client", kMsgChat, kRemoteClient, ints({1}) + TNetPack::ZString("a") + ints({0}) +
                                                              TNetPack::ZString("b")},
      {"chat in an unknown colour", kMsgChat, kHostClientID, ints({9}) + TNetPack::ZString("a") + ints({0}) +
                                                               TNetPack::ZString("b")},
  };
  expectNothingChanges(cases);
}

TEST_F(HostileBodiesTest, TheHostRefusesRequestsAClientMayNotMake) {
  makeWorld(true);
  finished(kConstructionYard, remote, 2, 2);
  yUnit* theirs = finished(kWindtrap, remote, 6, 2);
  yUnit* mine = finished(kWindtrap, host, 12, 2);
  yUnit* tank = unit(kTank, remote, 20, 20);
  yUnit* hostTank = unit(kTank, host, 22, 20);
  // Spice of 10 keeps every paid request out of reach.
  remote->Spice = 10;
  remote->MenuQel[0] = 1;
  remote->MenuPalace[0] = 1;
  remote->AllyChosen = 1;  // the next alliance costs 1000
  remote->tMixer = 0;
  // Without this research the auto-repair switch below must be refused.
  remote->Upgrades[1] = 0;  // no self-repair research
  // Takes the palace off the construction menu for the "building off its menu" case.
  remote->MenuConyard[kPalace] = 0;
  gOutUnitCreations.clear();
  // In each case the remote player's session asks for something that is not its own, out of range
  // or not offered.
  const std::vector<Hostile> cases = {
      {"the host's player", kMsgQueueOrder, kRemoteClient, ints({1, kTank, 20, 20})},
      {"the computer's player", kMsgRetreatLevel, kRemoteClient, ints({3, tank->ID, 1})},
      {"its player from another client", kMsgRetreatLevel, 3, ints({2, tank->ID, 1})},
      {"its player claimed by the host's session", kMsgRetreatLevel, kHostClientID, ints({2, tank->ID, 1})},
      {"records of two players", kMsgRetreatLevel, kRemoteClient, ints({2, tank->ID, 1, 1, hostTank->ID, 1})},
      {"a request cut short", kMsgRetreatLevel, kRemoteClient, ints({2, tank->ID})},
      {"an empty request", kMsgRetreatLevel, kRemoteClient, ""},
      {"another player's unit", kMsgRetreatLevel, kRemoteClient, ints({2, hostTank->ID, 1})},
      {"retreat level out of range", kMsgRetreatLevel, kRemoteClient, ints({2, tank->ID, 4})},
      {"an order off the menus", kMsgQueueOrder, kRemoteClient, ints({2, kDeathHand, 20, 20})},
      {"an order off the map", kMsgQueueOrder, kRemoteClient, ints({2, kTank, 0, 20})},
      {"another player's building", kMsgReturnBuilding, kRemoteClient, ints({2, mine->ID})},
      {"a switch of 2", kMsgSupportSwitches, kRemoteClient, ints({2, 1, 1, 1, 1, 1, 1, 2})},
      {"an unknown order", kMsgUnitOrder, kRemoteClient, ints({tank->ID, 2, 13, 160, 160, 0})},
      {"an order for another's unit", kMsgUnitOrder, kRemoteClient, ints({hostTank->ID, 2, 2, 160, 160, 0})},
      {"an order off the grid", kMsgUnitOrder, kRemoteClient, ints({tank->ID, 2, 2, -16, 160, 0})},
      {"a slab off the map", kMsgPlaceSlab, kRemoteClient, ints({2, kMap + 1, 4})},
      {"a slab on sand", kMsgPlaceSlab, kRemoteClient, ints({2, 20, 4})},
      {"two slabs in one request", kMsgPlaceSlab, kRemoteClient, ints({2, 3, 5, 2, 3, 6})},
      {"a building off its menu", kMsgPlaceBuilding, kRemoteClient, ints({2, kPalace, 0, 16 * 5, 16 * 5})},
      {"a building past the map's edge", kMsgPlaceBuilding, kRemoteClient, ints({2, kWindtrap, 1, 16 * kMap, 16 * 5})},
      {"a building at a negative pixel", kMsgPlaceBuilding, kRemoteClient, ints({2, kWindtrap, 1, -16, 16 * 5})},
      {"a unit code as a building", kMsgPlaceBuilding, kRemoteClient, ints({2, kTank, 1, 16 * 5, 16 * 5})},
      {"repair switch of 2", kMsgRepairSwitch, kRemoteClient, ints({2, theirs->ID, 2})},
      {"repair switch on a tank", kMsgRepairSwitch, kRemoteClient, ints({2, tank->ID, 1})},
      {"cancelling no order", kMsgCancelOrder, kRemoteClient, ints({2, 160, 160})},
      {"research not a research code", kMsgResearch, kRemoteClient, ints({2, 120})},
      {"research not offered", kMsgResearch, kRemoteClient, ints({2, 75})},
      {"research it cannot pay", kMsgResearch, kRemoteClient, ints({2, 70})},
      {"unit repairs switch of 5", kMsgRepairUnits, kRemoteClient, ints({2, 5})},
      {"group 10", kMsgGroupFormation, kRemoteClient, ints({2, 10, 0})},
      {"formation 2", kMsgGroupFormation, kRemoteClient, ints({2, 1, 2})},
      {"group members sent bare", kMsgGroupMembers, kRemoteClient, ints({2, 1, tank->ID})},
      {"another's unit in a group", kMsgGroupMembers, kRemoteClient,
       ints({2, 1}) + TNetPack::ZString(ints({tank->ID, hostTank->ID}))},
      {"group -1", kMsgGroupMembers, kRemoteClient, ints({2, -1}) + TNetPack::ZString(ints({tank->ID}))},
      {"retreat flag off the map", kMsgRetreatFlag, kRemoteClient, ints({2, 16 * (kMap + 1), 16})},
      {"auto-repair without its research", kMsgAutorepair, kRemoteClient, ints({2, 1})},
      {"default retreat of 4", kMsgDefaultRetreat, kRemoteClient, ints({2, 4})},
      {"default order Guard", kMsgDefaultOrder, kRemoteClient, ints({2, kOrderGuard})},
      {"mercenaries not offered", kMsgHireMercenaries, kRemoteClient, ints({2, kLightMercGroup, 160, 160, 16, 16})},
      {"an alliance it cannot pay", kMsgAlliance, kRemoteClient, ints({2, kFirstAllianceCode})},
      {"an alliance code out of range", kMsgAlliance, kRemoteClient, ints({2, kLastAllianceCode + 1})},
      {"aggression of 2", kMsgAggression, kRemoteClient, ints({2, 2})},
      {"right-button order Stop", kMsgAutoOrder, kRemoteClient, ints({2, 0})},
      {"a host's report from a client", kMsgCells, kRemoteClient, ints({5, 5, 3, 0, 0, 1, 0})},
      {"a huge count", kMsgGroupMembers, kRemoteClient, ints({2, 1}) + TNetPack::ZInt(2000000000)},
  };
  expectNothingChanges(cases);
  // Whatever was refused, the remote player's spice never went below zero.
  EXPECT_GE(remote->Spice, 0);
}

}  // namespace
