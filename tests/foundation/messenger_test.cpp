/*
 * Covers the static event table that links string event names to listeners: adding, removing,
 * raising, cleaning up, and the errors of each. An event takes its argument count from its first
 * listener, and a raise then converts each argument to what the listener declares. Changes made to
 * the table during a raise do not alter the set of listeners being called. The tests count calls
 * on a small receiver, or compare the captured log where a mistake is reported rather than thrown.
 */
#include "foundation/events/messenger.hpp"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.hpp"
#include "support/allocations.hpp"
#include "support/log_capture.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

// Offers one handler without arguments and one with an int, so that tests can bind the same object
// under two signatures.
struct Receiver : Tracked {
  void OnPing() { ++pings; }
  void OnCount(int count) { counts.push_back(count); }

  int pings = 0;
  std::vector<int> counts;
};

TEST(Messenger, TypedAndUntypedListenersShareAnEventUnderStrictCasts) {
  std::vector<std::string> heard;
  Receiver receiver;
  Messenger::AddListener("E", Callback<Value>([&](Value value) { heard.push_back("before " + value.ToString()); }));
  Messenger::AddListener("E", &receiver, &Receiver::OnCount);
  Messenger::AddListener("E", Callback<Value>([&](Value value) { heard.push_back("after " + value.ToString()); }));

  Messenger::Broadcast("E", 1);
  // A Value passed in is handed on as it is, not wrapped a second time.
  Messenger::Broadcast("E", Value(2));
  // No numeric conversion takes place: a double does not go to an int listener. The exception ends
  // the raise, so "before" has already heard the 3 and "after" does not.
  EXPECT_THROW(Messenger::Broadcast("E", 3.0), InvalidCast);
  EXPECT_THROW(Messenger::Broadcast("E", nullptr), InvalidCast);

  EXPECT_THAT(receiver.counts, ElementsAre(1, 2));
  EXPECT_THAT(heard, ElementsAre("before 1", "after 1", "before 2", "after 2", "before 3", "before "));
}

TEST(Messenger, ReferencesAcceptNoneAndSubclassesAndRecordsArriveUncopied) {
  struct Hit {
    int damage;
  };
  const auto object = SceneObject::Create();
  const Hit hit{7};
  Ref<Object> heardObject;
  std::string heardText;
  const Hit* heardHit = nullptr;
  Messenger::AddListener("E", Callback<Ref<Object>, std::string_view, const Hit&>(
                                  [&](Ref<Object> target, std::string_view text, const Hit& received) {
                                    heardObject = target;
                                    // The view is copied into a string because the test reads it
                                    // after the raise has ended.
                                    heardText = text;
                                    heardHit = &received;
                                  }));

  Messenger::Broadcast("E", object.Get(), "a text too long to be stored in place", hit);
  EXPECT_EQ(heardObject, object);
  EXPECT_EQ(heardText, "a text too long to be stored in place");
  // Comparing addresses proves that the listener saw the caller's own record.
  EXPECT_EQ(heardHit, &hit);

  // A null argument arrives as an empty reference or an empty text, depending on the declared
  // type.
  Messenger::Broadcast("E", nullptr, nullptr, hit);
  EXPECT_FALSE(heardObject);
  EXPECT_EQ(heardText, "");
}

TEST(Messenger, RaiseAllocatesNothing) {
  // Text and event name are both too long for the usual in-place string storage, so copying either
  // would show up as an allocation.
  const std::string text(100, 'x');
  const auto object = SceneObject::Create();
  std::size_t heard = 0;
  Messenger::AddListener("AnEventWithARatherLongName", Callback<Ref<SceneObject>, const std::string&>(
                                                           [&](auto, auto& received) { heard = received.size(); }));

  EXPECT_EQ(CountAllocations([&] { Messenger::Broadcast("AnEventWithARatherLongName", *object, text); }), 0u);
  EXPECT_EQ(heard, 100u);
}

TEST(Messenger, FirstListenerFixesTheArgumentCountUntilTheLastLeaves) {
  Receiver receiver;
  Messenger::AddListener("E", &receiver, &Receiver::OnCount);

  EXPECT_THAT([&] { Messenger::AddListener("E", &receiver, &Receiver::OnPing); },
              ThrowsMessage<Messenger::ListenerException>(
                  StrEq("Attempting to add listener with inconsistent signature for event type E. Current listeners "
                        "have type Callback<Value> and listener being added has type Callback")));
  EXPECT_THROW(Messenger::RemoveListener("E", &receiver, &Receiver::OnPing), Messenger::ListenerException);
  // A wrong argument count throws only while the event has listeners; compare the raise after the
  // removal below.
  EXPECT_THROW(Messenger::Broadcast("E"), Messenger::BroadcastException);
  EXPECT_THROW(Messenger::Broadcast("E", 1, 2), Messenger::BroadcastException);

  Messenger::RemoveListener("E", &receiver, &Receiver::OnCount);
  // With its last listener gone the event has no signature, so two arguments are accepted and go
  // nowhere, and OnPing may be added next.
  Messenger::Broadcast("E", 1, 2);
  Messenger::AddListener("E", &receiver, &Receiver::OnPing);
  // Duplicates are kept: the same handler is called twice per raise, and one removal takes away
  // just one of them.
  Messenger::AddListener("E", &receiver, &Receiver::OnPing);
  Messenger::Broadcast("E");
  EXPECT_EQ(receiver.pings, 2);

  Messenger::RemoveListener("E", &receiver, &Receiver::OnPing);
  Messenger::Broadcast("E");
  EXPECT_EQ(receiver.pings, 3);
  EXPECT_THAT(receiver.counts, IsEmpty());
}

TEST(Messenger, RaiseKeepsItsListenersButSkipsDestroyedReceivers) {
  Receiver removed, added;
  auto doomed = std::make_unique<Receiver>();
  // This listener must be added first, since its changes have to happen before the others get
  // their turn. The removed one is still called, the added one is not, and the destroyed one is
  // skipped. Even two Cleanup calls leave the running raise intact.
  Messenger::AddListener("E", [&] {
    Messenger::RemoveListener("E", &removed, &Receiver::OnPing);
    Messenger::AddListener("E", &added, &Receiver::OnPing);
    doomed.reset();
    Messenger::Cleanup();
    Messenger::Cleanup();
  });
  Messenger::AddListener("E", doomed.get(), &Receiver::OnPing);
  Messenger::AddListener("E", &removed, &Receiver::OnPing);

  Messenger::Broadcast("E");
  EXPECT_EQ(removed.pings, 1);
  EXPECT_EQ(added.pings, 0);
}

TEST(Messenger, CleanupSparesPermanentEventsAndStrayRemovalsAreLogged) {
  const std::string unknown =
      "Attempting to remove listener for type \"E\" but Messenger doesn't know about this event type.";
  LogCapture log;
  Receiver receiver, stranger;
  Messenger::AddListener("E", &receiver, &Receiver::OnCount);
  Messenger::AddListener("Kept", &receiver, &Receiver::OnPing);
  Messenger::MarkAsPermanent("Kept");

  Messenger::RemoveListener("E", &stranger, &Receiver::OnCount);
  Messenger::RemoveListener("Kept", &stranger, &Receiver::OnPing);
  // The stray removal from E is logged, the one from the permanent event is not.
  EXPECT_THAT(log.TakeAll(), ElementsAre("Listener not reigstered:E"));

  Messenger::Cleanup();
  Messenger::Broadcast("E", 1);
  Messenger::Broadcast("Kept");
  EXPECT_THAT(receiver.counts, IsEmpty());
  EXPECT_EQ(receiver.pings, 1);

  // Cleanup dropped the event, so the removal reports an unknown type. The first removal still
  // finds a trace of the earlier registration and uses it up; the second therefore also logs that
  // the listener is not registered.
  Messenger::RemoveListener("E", &receiver, &Receiver::OnCount);
  EXPECT_THAT(log.TakeAll(), ElementsAre(unknown));
  Messenger::RemoveListener("E", &receiver, &Receiver::OnCount);
  EXPECT_THAT(log.TakeAll(), ElementsAre(unknown, "Listener not reigstered:E"));
}

}  // namespace
}  // namespace quillmoor
