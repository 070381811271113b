// World lists: order, constant-time self-unlinking, walks that survive
// removals, and records freed only once nothing refers to them.
#include <gtest/gtest.h>

#include <vector>

#include "world/object_list.h"

namespace {

// Counts live Items. TearDown expects zero, so every test also proves that each record it made was
// freed.
int gAlive = 0;

// The two links let one Item sit in two lists at once, one list per link.
struct Item : Counted {
  explicit Item(int v) : value(v) { ++gAlive; }
  ~Item() { --gAlive; }
  ListLink linkAll, linkOther;
  int value;
};

class ObjectListTest : public ::testing::Test {
 protected:
  // Both lists are emptied before collecting, because any record still linked is kept alive.
  void TearDown() override {
    list.clear();
    other.clear();
    fCollectGarbage();
    EXPECT_EQ(gAlive, 0);
  }
  Item* add(int v, bool front = false) {
    // The Ref ends when add returns, after which only the list's link holds the item. After a
    // re-add its count is still 1.
    Ref<Item> item = fNew<Item>(v);
    front ? list.addFirst(item.get(), item->linkAll) : list.addLast(item.get(), item->linkAll);
    return item.get();
  }
  std::vector<int> values() {
    std::vector<int> out;
    // next() returns null once the walk has passed the last item.
    for (ListWalk<Item> walk(list); Item* i = walk.next();) out.push_back(i->value);
    return out;
  }
  TList<Item> list, other;
};

TEST_F(ObjectListTest, KeepsInsertionOrderAtBothEnds) {
  add(2);
  add(3);
  add(1, true);
  EXPECT_EQ(values(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.first()->value, 1);
  EXPECT_EQ(list.last()->value, 3);
}

TEST_F(ObjectListTest, UnlinkingTwiceIsHarmless) {
  Item* a = add(1);
  add(2);
  a->linkAll.unlink();
  // The second unlink finds the link already detached and changes nothing.
  a->linkAll.unlink();
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(values(), (std::vector<int>{2}));
}

TEST_F(ObjectListTest, AddingAgainMovesInsteadOfDoubling) {
  Item* a = add(1);
  add(2);
  // The item is already linked through linkAll, so this moves it to the end instead of linking it
  // twice.
  list.addLast(a, a->linkAll);
  EXPECT_EQ(values(), (std::vector<int>{2, 1}));
  EXPECT_EQ(a->refCount(), 1);
}

TEST_F(ObjectListTest, WalksSurviveRemovals) {
  struct Case {
    const char* name;
    int removeWhenAt;  // value being visited when the removal happens
    std::vector<int> removed;
    std::vector<int> visited;
  };
  // Removing the current item still lets the walk reach the items after it. A removed next item is
  // skipped. Emptying the list on the first visit ends the walk.
  const Case cases[] = {
      {"the current item", 2, {2}, {1, 2, 3, 4}},
      {"the next item", 2, {3}, {1, 2, 4}},
      {"the current and the next", 2, {2, 3}, {1, 2, 4}},
      {"everything", 1, {1, 2, 3, 4}, {1}},
      {"the last item from the first", 1, {4}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    list.clear();
    std::vector<Item*> items;
    for (int v = 1; v <= 4; ++v) items.push_back(add(v));
    std::vector<int> visited;
    for (ListWalk<Item> walk(list); Item* i = walk.next();) {
      visited.push_back(i->value);
      if (i->value == c.removeWhenAt)
        for (int r : c.removed) items[r - 1]->linkAll.unlink();
    }
    EXPECT_EQ(visited, c.visited) << c.name;
  }
}

TEST_F(ObjectListTest, NestedWalksOfOneListBothSurviveRemoval) {
  for (int v = 1; v <= 3; ++v) add(v);
  std::vector<int> outer;
  for (ListWalk<Item> a(list); Item* i = a.next();) {
    outer.push_back(i->value);
    // On the outer walk's first visit, the inner walk unlinks 2. The outer walk then goes from 1
    // straight to 3 and is not disturbed.
    for (ListWalk<Item> b(list); Item* j = b.next();)
      if (j->value == 2) j->linkAll.unlink();
  }
  EXPECT_EQ(outer, (std::vector<int>{1, 3}));
}

TEST_F(ObjectListTest, ItemsAddedDuringAWalkAreSeen) {
  add(1);
  std::vector<int> visited;
  for (ListWalk<Item> walk(list); Item* i = walk.next();) {
    visited.push_back(i->value);
    // Items added at the end while walking are reached by the same walk, so the chain stops only
    // at 3.
    if (i->value < 3) add(i->value + 1);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST_F(ObjectListTest, RemovedRecordStaysReadableUntilCollected) {
  Item* a = add(7);
  // The extra Ref keeps the record alive after it leaves the list, even across a collection.
  Ref<Item> target = a;  // someone still aims at it
  a->linkAll.unlink();
  fCollectGarbage();
  EXPECT_EQ(target->value, 7);
  EXPECT_EQ(gAlive, 1);
  // Dropping the last Ref does not delete the record. It is freed by the next fCollectGarbage,
  // which returns the number of records it freed.
  target = nullptr;
  EXPECT_EQ(gAlive, 1);  // deletion waits for the collection point
  EXPECT_EQ(fCollectGarbage(), 1u);
  EXPECT_EQ(gAlive, 0);
}

TEST_F(ObjectListTest, RecordInTwoListsLivesUntilItLeavesBoth) {
  Item* a = add(1);
  // The record is linked into other through its second link. Unlinking it from list leaves that
  // second link holding it.
  other.addLast(a, a->linkOther);
  a->linkAll.unlink();
  fCollectGarbage();
  EXPECT_EQ(gAlive, 1);
  other.clear();
  fCollectGarbage();
  EXPECT_EQ(gAlive, 0);
}

TEST_F(ObjectListTest, RecordPickedUpAgainAfterBurialIsNotDeleted) {
  Item* a = add(1);
  a->linkAll.unlink();  // buried
  // The record is relinked before any collection runs, so the collector finds it referenced again
  // and keeps it.
  other.addLast(a, a->linkOther);
  fCollectGarbage();
  EXPECT_EQ(gAlive, 1);
  EXPECT_EQ(other.first(), a);
}

}  // namespace
