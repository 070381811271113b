// A small world for the economy's tests: a flat map, one human side, one
// computer side and the mercenaries, every cell explored, and completed
// buildings made on demand.
#pragma once
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "support.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(mapSize());
    fSeedRandom(7);
    gNetMode = 1;
    gTechLevel = 8;
    gUnitCap = 250;
    gWormTimer = -100;  // no worm about
    me = yPlayer::CreateIt(1, 1, kValorne, 10, 20, 200, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Them");
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 1;
  }
  void TearDown() override {
    fClearWorld();
    fCollectGarbage();
    gWormTimer = 0;
    gTechLevel = 8;
    gMenuMode = 0;
  }
  virtual int mapSize() const { return 64; }

  // A completed building of `owner` with its top-left cell at (cx, cy).
  yUnit* finished(int code, yPlayer* owner, int cx, int cy) {
    return fFinished(yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 0, 0, 0));
  }
  // A ground unit standing still on its cell, with no order waiting.
  yUnit* unit(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();
    u->Order = kOrderStop;
    return u;
  }
  // Runs `cycles` cycles of the player's building and production passes.
  void upkeep(yPlayer* p, int cycles) {
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = p;
      p->Buildings();
      p->Queues();
    }
  }

  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
};
