// How the world keeps its records: reference-counted objects in intrusive
// doubly linked lists. Each record holds a ListLink per list it can be in
// (linkAll, linkGround, ...), so it unlinks itself in constant time; a list
// holds a reference to each member, and a record whose last reference goes
// is deleted at the end of the frame, never in the middle of a walk.
#pragma once
#include <cstddef>
#include <utility>

// Base of every world record: the reference count and the deferred-delete
// mark. Holds no game state.
class Counted {
 public:
  Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  int refCount() const { return mRefs; }

 private:
  template <class T> friend void fRetain(T*);
  template <class T> friend void fRelease(T*);
  friend std::size_t fCollectGarbage();
  int mRefs = 0;
  bool mBuried = false;
};

using CountedDeleter = void (*)(Counted*);
// Queues a record with no references left for deletion at the next collection.
void fBury(Counted* object, CountedDeleter deleter);
// Deletes every buried record that is still unreferenced; returns how many.
// Called once per frame after the flip and when the world is reset.
std::size_t fCollectGarbage();
std::size_t fBuriedCount();

template <class T> void fRetain(T* object) {
  if (object) ++object->mRefs;
}
template <class T> void fRelease(T* object) {
  if (!object || --object->mRefs > 0 || object->mBuried) return;
  object->mBuried = true;
  fBury(object, [](Counted* c) { delete static_cast<T*>(c); });
}

// A counted reference: keeps a record alive (as memory) while held, so a
// removed unit that is still someone's target reads as removed, not freed.
template <class T> class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : mObject(object) { fRetain(mObject); }
  Ref(const Ref& other) : mObject(other.mObject) { fRetain(mObject); }
  Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  ~Ref() { fRelease(mObject); }
  Ref& operator=(Ref other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }
  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.mObject == b.mObject; }
  friend bool operator==(const Ref& a, const T* b) { return a.mObject == b; }

 private:
  T* mObject = nullptr;
};

// Makes a new record; it lives as long as a list or a Ref holds it.
template <class T, class... Args> Ref<T> fNew(Args&&... args) { return Ref<T>(new T(std::forward<Args>(args)...)); }

class ListCore;
class ListWalkCore;

// One entry of one list, embedded in the record.
class ListLink {
 public:
  ListLink() = default;
  ListLink(const ListLink&) = delete;
  ListLink& operator=(const ListLink&) = delete;
  ~ListLink() { unlink(); }
  bool linked() const { return mList != nullptr; }
  const ListCore* list() const { return mList; }
  // Leaves the list; harmless when not linked.
  void unlink();

 private:
  friend class ListCore;
  friend class ListWalkCore;
  ListLink* mPrev = nullptr;
  ListLink* mNext = nullptr;
  ListCore* mList = nullptr;
  Counted* mOwner = nullptr;
};

// The type-free part of a list: order, count and the walks in progress.
class ListCore {
 public:
  ListCore(const ListCore&) = delete;
  ListCore& operator=(const ListCore&) = delete;
  int count() const { return mCount; }
  bool empty() const { return mCount == 0; }
  void clear();

 protected:
  using Releaser = void (*)(Counted*);
  explicit ListCore(Releaser releaser) : mRelease(releaser) {}
  ~ListCore() { clear(); }
  void insertFirst(Counted* owner, ListLink& link);
  void insertLast(Counted* owner, ListLink& link);
  Counted* firstOwner() const { return mHead ? mHead->mOwner : nullptr; }
  Counted* lastOwner() const { return mTail ? mTail->mOwner : nullptr; }

 private:
  friend class ListLink;
  friend class ListWalkCore;
  void attach(Counted* owner, ListLink& link);
  void detach(ListLink& link);
  ListLink* mHead = nullptr;
  ListLink* mTail = nullptr;
  int mCount = 0;
  ListWalkCore* mWalks = nullptr;
  Releaser mRelease;
};

class ListWalkCore {
 public:
  ListWalkCore(const ListWalkCore&) = delete;
  ListWalkCore& operator=(const ListWalkCore&) = delete;

 protected:
  explicit ListWalkCore(ListCore& list);
  ~ListWalkCore();
  // Inline: every walk of every list in the cycle steps through here.
  Counted* nextOwner() {
    ListLink* next;
    if (!mStarted) next = mList.mHead;
    else if (mCurrent) next = mCurrent->mNext;
    else next = mResume;
    mStarted = true;
    mCurrent = next;
    mResume = nullptr;
    return next ? next->mOwner : nullptr;
  }

 private:
  friend class ListCore;
  ListCore& mList;
  ListLink* mCurrent = nullptr;  // the member last returned, while still linked
  ListLink* mResume = nullptr;   // where to go on when the current one left
  bool mStarted = false;
  ListWalkCore* mOuter;
};

template <class T> class TList final : public ListCore {
 public:
  TList() : ListCore([](Counted* c) { fRelease(static_cast<T*>(c)); }) {}
  // A record already in this list through `link` is moved, not doubled.
  void addFirst(T* object, ListLink& link) { insertFirst(retained(object), link); }
  void addLast(T* object, ListLink& link) { insertLast(retained(object), link); }
  T* first() const { return static_cast<T*>(firstOwner()); }
  T* last() const { return static_cast<T*>(lastOwner()); }

 private:
  static Counted* retained(T* object) {
    fRetain(object);
    return object;
  }
};

// Walks a list front to back. Members removed during the walk (the current
// one or any other) are skipped safely; members added at the back are seen
// (unless the walk stands on a removed last member when they arrive).
//   for (ListWalk<yUnit> walk(UnitList); yUnit* unit = walk.next();) ...
template <class T> class ListWalk final : public ListWalkCore {
 public:
  explicit ListWalk(TList<T>& list) : ListWalkCore(list) {}
  T* next() { return static_cast<T*>(nextOwner()); }
};
