/*
 * Tests reference counting through objects that report their own destruction. A new object starts
 * with one reference, owned by its creator, and each test follows that reference as it is
 * released, handed to the autorelease pool or taken over by a Retained holder. Draining the pool
 * stands for the end of a frame.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Retained.h"

namespace {

// The flag is written from the destructor, so it must outlive the probe.
class Probe : public engine::Ref {
  public:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }

  private:
    bool* m_destroyed;
};

TEST(RefTest, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    bool freeDestroyed = false, keptDestroyed = false;
    auto* loose = new Probe(&freeDestroyed);
    auto* kept = new Probe(&keptDestroyed);
    loose->autorelease();
    kept->autorelease();
    // Raises the count to 2; the drain takes back the pool's reference and leaves 1.
    kept->retain();

    engine::AutoreleasePool::getInstance().drain();

    EXPECT_TRUE(freeDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_TRUE(keptDestroyed);
}

TEST(RefTest, AssignRetainedKeepsSelfAssignmentAlive) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    Probe* slot = nullptr;
    engine::assignRetained(slot, probe);
    // The slot now holds the only reference. Assigning the slot to itself must not drop that one
    // before taking another, or the probe would die.
    probe->release();
    engine::assignRetained(slot, slot);
    EXPECT_FALSE(destroyed);
    // The cast gives the template a Probe pointer to deduce its type from, which a bare nullptr
    // would not.
    engine::assignRetained(slot, static_cast<Probe*>(nullptr));
    EXPECT_TRUE(destroyed);
}

TEST(RetainedTest, HoldsItsObjectFromAssignmentUntilResetReplacementOrDestruction) {
    bool firstDestroyed = false, secondDestroyed = false;
    auto* first = new Probe(&firstDestroyed);
    auto* second = new Probe(&secondDestroyed);
    {
        engine::Retained<Probe> held;
        held = engine::Retained<Probe>::retain(first);
        first->release();
        EXPECT_FALSE(firstDestroyed) << "retained on assignment";
        held = engine::Retained<Probe>::retain(held.get());
        EXPECT_FALSE(firstDestroyed) << "assigning the same object keeps it";
        held = engine::Retained<Probe>::retain(second);
        EXPECT_TRUE(firstDestroyed) << "released when replaced";
        engine::Retained<Probe> copy = held;
        // The three references belong to the creator, held and copy.
        EXPECT_EQ(second->getReferenceCount(), 3u);
        held.reset();
        EXPECT_EQ(held.get(), nullptr);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        engine::Retained<Probe> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(moved.get(), second);
        EXPECT_EQ(second->getReferenceCount(), 2u) << "a move hands the reference over";
    }
    EXPECT_FALSE(secondDestroyed);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "released on destruction";
    second->release();
    EXPECT_TRUE(secondDestroyed);
}

// Adopting takes over the creator's reference without adding one, so the creator must not release
// it as well.
TEST(RetainedTest, AnAdoptedObjectKeepsItsCreatorsReferenceAndDiesWithTheHolder) {
    bool destroyed = false;
    auto* created = new Probe(&destroyed);
    {
        engine::Retained<Probe> owner = engine::Retained<Probe>::adopt(created);
        EXPECT_EQ(created->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(destroyed);
}

// Only adopt and retain make one from a raw pointer, so `Retained<T> held = new T` cannot compile.
static_assert(!std::is_convertible_v<Probe*, engine::Retained<Probe>>);
// Rules out explicit construction too, which the convertibility check above does not cover.
static_assert(!std::is_constructible_v<engine::Retained<Probe>, Probe*>);
static_assert(!std::is_assignable_v<engine::Retained<Probe>&, Probe*>);

TEST(RetainedTest, HandingItsReferenceToThePoolKeepsTheObjectUntilTheFrameEnds) {
    bool destroyed = false;
    engine::Retained<Probe> held = engine::Retained<Probe>::adopt(new Probe(&destroyed));
    held.autorelease();
    // The holder is emptied at once, so its destructor has nothing left to release after the
    // drain.
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_FALSE(destroyed);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(destroyed);
}

// Releasing a destroyed object is only observable where freed memory is watched.
#if defined(__SANITIZE_ADDRESS__)
TEST(RefDeathTest, DoubleReleaseAborts) {
    // The block runs in a child process. The count goes 1, 2, 1, 0, so the last release touches an
    // object already deleted.
    bool destroyed = false;
    EXPECT_DEATH(
        {
            auto* probe = new Probe(&destroyed);
            probe->retain();
            probe->release();
            probe->release();
            probe->release();
        },
        "heap-use-after-free|already zero");
}
#endif

}  // namespace
