/*
 * Covers what happens when the receiver of a call goes away: a Ref to it reads as null, a guarded
 * Delegate does nothing, and an Event skips it. Further tests fix when two delegates count as
 * equal and what a raise does if its handlers change or destroy the event.
 */
#include "engine/core/event.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Counter : Tracked {
  void Add(int amount) { total += amount; }
  int total = 0;
};

struct SubCounter : Counter {};

TEST(Ref, OutlivesItsTargetAndNeverNamesTheNextTenantOfItsSlot) {
  auto first = std::make_unique<Counter>();
  const Ref<Counter> ref = first.get(), copy = ref;
  first.reset();
  Counter second;
  const Ref<Counter> other = second;

  // Confirms that the new object took over the old slot. Without that, the comparisons below would
  // not show that the slot number alone is not trusted.
  EXPECT_EQ(other.GetHandle().slot, ref.GetHandle().slot);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(ref == copy);
  EXPECT_FALSE(ref == other);
  EXPECT_THROW(ref->Add(1), NullReference);
  EXPECT_THROW(Ref<Counter>()->Add(1), NullReference);
}

TEST(Delegate, IsIdentifiedByReceiverAndMethodOrByBeingACopy) {
  using Handler = Delegate<void(int)>;
  SubCounter a, b;
  // The same object and method must compare equal whether the receiver is given as SubCounter or
  // as its base.
  EXPECT_TRUE(Handler(&a, &Counter::Add) == Handler(static_cast<Counter*>(&a), &Counter::Add));
  EXPECT_FALSE(Handler(&a, &Counter::Add) == Handler(&b, &Counter::Add));

  const auto lambda = [&a](int) { a.Add(1); };
  const Handler first = lambda, copy = first;
  EXPECT_TRUE(first == copy);
  // Lambdas cannot be compared, so a second delegate made from the same one counts as different.
  // Equality holds just between copies.
  EXPECT_FALSE(first == Handler(lambda));
  EXPECT_THROW(Handler()(1), NullReference);
}

TEST(Delegate, KeepsLargeCapturesAcrossCopiesAndMoves) {
  const auto witness = std::make_shared<int>(7);
  {
    // The 40 integers make the capture far larger than a pointer or two. Each call returns 7 + 5 =
    // 12.
    Delegate<int()> first = [witness, padding = std::array<int, 40>{5}] { return *witness + padding[0]; };
    const Delegate<int()> copy = first, moved = std::move(first);
    EXPECT_EQ(copy() + moved(), 24);
    // The owners are witness, copy and moved. The delegate that was moved from must have let go of
    // its share.
    EXPECT_EQ(witness.use_count(), 3);
  }
  EXPECT_EQ(witness.use_count(), 1);
}

TEST(Delegate, LateCallbackFindsItsOwnerGone) {
  auto owner = std::make_unique<Counter>();
  const Delegate<int()> late = Guarded(owner.get(), [counter = owner.get()] { return ++counter->total; });
  EXPECT_EQ(late(), 1);
  owner.reset();
  // The lambda holds a raw pointer to the dead counter, so it must not run. The call gives 0
  // instead.
  EXPECT_EQ(late(), 0);
}

TEST(Event, RaiseCallsTheHandlersItBeganWithExceptDestroyedReceivers) {
  Event<int> event;
  Counter removed, added;
  auto destroyed = std::make_unique<Counter>();
  event += [&](int) {
    // The changes below are made in the first raise alone; the second returns here.
    if (!destroyed) return;
    event -= {&removed, &Counter::Add};
    event += {&added, &Counter::Add};
    destroyed.reset();
  };
  event += {&removed, &Counter::Add};
  event += {destroyed.get(), &Counter::Add};

  event(1);
  // In the first raise, removed is still called with 1 and added not yet. This second one reaches
  // added with 10, and removed stays at 1.
  event(10);
  EXPECT_EQ(removed.total, 1);
  EXPECT_EQ(added.total, 10);
}

TEST(Event, HandlerMayDestroyTheEvent) {
  auto event = std::make_unique<Event<int>>();
  Counter counter;
  *event += [&](int) { event.reset(); };
  *event += {&counter, &Counter::Add};
  (*event)(3);
  // The handler after the one that destroyed the event still gets its call, so the raise cannot
  // depend on the event object staying alive.
  EXPECT_EQ(counter.total, 3);
}

}  // namespace
}  // namespace engine
