// List links, walks and the deferred deletion of unreferenced records.
#include "world/object_list.h"

#include <vector>

namespace {
struct Buried {
  Counted* object;
  CountedDeleter deleter;
};
// Never destroyed: lists that are themselves static may still bury their
// members while the program ends.
std::vector<Buried>& graveyard() {
  static auto* buried = new std::vector<Buried>();
  return *buried;
}
}  // namespace

void fBury(Counted* object, CountedDeleter deleter) { graveyard().push_back({object, deleter}); }

std::size_t fBuriedCount() { return graveyard().size(); }

std::size_t fCollectGarbage() {
  std::size_t deleted = 0;
  // Deleting a record drops its references, which may bury more records.
  while (!graveyard().empty()) {
    std::vector<Buried> batch;
    batch.swap(graveyard());
    for (const Buried& b : batch) {
      b.object->mBuried = false;
      if (b.object->mRefs > 0) continue;  // picked up again since it was buried
      b.deleter(b.object);
      ++deleted;
    }
  }
  return deleted;
}

void ListLink::unlink() {
  if (mList) mList->detach(*this);
}

void ListCore::attach(Counted* owner, ListLink& link) {
  // The caller already retained the owner for this membership; a link that
  // was in a list gives up that list's reference.
  link.unlink();
  link.mList = this;
  link.mOwner = owner;
  ++mCount;
}

void ListCore::insertFirst(Counted* owner, ListLink& link) {
  attach(owner, link);
  link.mPrev = nullptr;
  link.mNext = mHead;
  if (mHead) mHead->mPrev = &link;
  else mTail = &link;
  mHead = &link;
}

void ListCore::insertLast(Counted* owner, ListLink& link) {
  attach(owner, link);
  link.mNext = nullptr;
  link.mPrev = mTail;
  if (mTail) mTail->mNext = &link;
  else mHead = &link;
  mTail = &link;
}

void ListCore::detach(ListLink& link) {
  for (ListWalkCore* walk = mWalks; walk; walk = walk->mOuter) {
    if (walk->mCurrent == &link) {
      walk->mCurrent = nullptr;
      walk->mResume = link.mNext;
    } else if (walk->mResume == &link) {
      walk->mResume = link.mNext;
    }
  }
  if (link.mPrev) link.mPrev->mNext = link.mNext;
  else mHead = link.mNext;
  if (link.mNext) link.mNext->mPrev = link.mPrev;
  else mTail = link.mPrev;
  Counted* owner = link.mOwner;
  link.mPrev = link.mNext = nullptr;
  link.mList = nullptr;
  link.mOwner = nullptr;
  --mCount;
  mRelease(owner);
}

void ListCore::clear() {
  while (mHead) detach(*mHead);
}

ListWalkCore::ListWalkCore(ListCore& list) : mList(list), mOuter(list.mWalks) {
  list.mWalks = this;
}

ListWalkCore::~ListWalkCore() {
  // Walks end in the reverse order they start (they are scoped), so this
  // walk is the innermost one.
  mList.mWalks = mOuter;
}

