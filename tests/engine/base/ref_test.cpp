// Reference counting: owning pointers, weak references that tell whether the object lives.

#include "engine/base/ref.h"

#include <gtest/gtest.h>

namespace gd::test {
namespace {

// The destructor bumps a counter owned by the test, so a deletion shows up in a plain int that can
// still be read after the object is gone. That int has to outlive each object pointing at it.
class Tracked : public Ref {
 public:
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() override { ++*deaths_; }

 private:
  int* deaths_;
};

class Derived : public Tracked {
 public:
  using Tracked::Tracked;
};

TEST(RefPtr, TheLastOwnerDeletesTheObject) {
  int deaths = 0;
  RefPtr<Tracked> a = make<Tracked>(&deaths);
  EXPECT_EQ(a->refCount(), 1u);
  {
    RefPtr<Tracked> b = a;
    EXPECT_EQ(a->refCount(), 2u);
  }
  EXPECT_EQ(a->refCount(), 1u);
  RefPtr<Tracked> c = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(c->refCount(), 1u);
  EXPECT_EQ(deaths, 0);
  c = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, AssignmentReleasesTheOldObjectAndSelfAssignmentKeepsIt) {
  int deaths = 0;
  RefPtr<Tracked> a = make<Tracked>(&deaths);
  RefPtr<Tracked> b = make<Tracked>(&deaths);
  // The object has one owner here, so an assignment that released the old value before taking the
  // new one would delete it. A count still at 1 also rules out a reference taken and not given
  // back.
  a = a;
  EXPECT_EQ(a->refCount(), 1u);
  a = b;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(b->refCount(), 2u);
}

TEST(RefPtr, ConvertsFromDerivedToBase) {
  int deaths = 0;
  RefPtr<Derived> d = make<Derived>(&deaths);
  RefPtr<Tracked> t = d;
  EXPECT_EQ(t.get(), d.get());
  EXPECT_EQ(d->refCount(), 2u);
  // Both pointers share the count inside one object, so dropping d leaves t as the owner, and the
  // single death comes with t.reset().
  d.reset();
  t.reset();
  EXPECT_EQ(deaths, 1);
}

TEST(WeakRef, TellsWhenTheObjectIsGoneWithoutKeepingItAlive) {
  int deaths = 0;
  RefPtr<Tracked> a = make<Tracked>(&deaths);
  WeakRef<Tracked> w(a);
  EXPECT_TRUE(w.alive());
  EXPECT_EQ(w.get(), a.get());
  EXPECT_EQ(a->refCount(), 1u);
  {
    // lock() hands out an owner, raising the count from 1 to 2 until the block ends. Back at 1,
    // clearing a deletes the object.
    RefPtr<Tracked> locked = w.lock();
    EXPECT_EQ(a->refCount(), 2u);
  }
  a = nullptr;
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(w.alive());
  EXPECT_EQ(w.get(), nullptr);
  EXPECT_FALSE(w.lock());
}

TEST(WeakRef, EmptyAndCopiedReferencesBehave) {
  WeakRef<Tracked> empty;
  EXPECT_FALSE(empty.alive());
  EXPECT_EQ(empty.get(), nullptr);
  int deaths = 0;
  RefPtr<Tracked> a = make<Tracked>(&deaths);
  WeakRef<Tracked> w(a.get());
  WeakRef<Tracked> copy = w;
  a = nullptr;
  EXPECT_FALSE(copy.alive());
  EXPECT_FALSE(w.alive());
}

}  // namespace
}  // namespace gd::test
