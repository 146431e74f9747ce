/*
 * Checks that scripts and native code share the same events, scripts through Bus and native code
 * through Messenger. The tests register listeners, broadcast, and compare what note has gathered
 * in the global heard: a call's arguments run together, a table shown by its name, and a semicolon
 * at the end.
 */
#include "foundation/events/messenger.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ScriptListeners : public ScriptTest {
 protected:
  ScriptListeners() {
    RunLua(R"(
      Bus, heard = MessengerLuaHelper, ""
      function note(...)
        for _, part in ipairs({...}) do heard = heard .. (type(part) == "table" and part.name or tostring(part)) end
        heard = heard .. ";"
      end
      a, b = {name = "A"}, {name = "B"})");
  }

  std::string TakeHeard() { return Eval<std::string>("(function() local all = heard; heard = ''; return all end)()"); }
};

TEST_F(ScriptListeners, ShareAnEventWithNativeListenersOfTheSameCount) {
  double heardNatively = 0;
  RunLua("Bus.AddListener('Score', 1, note, a)");
  Messenger::AddListener("Score", Callback<double>([&](double score) { heardNatively += score; }));

  RunLua("Bus.Broadcast('Score', 2)");
  Messenger::Broadcast("Score", 3.0);
  // The script listener was added first and gets the 4 before the native one refuses it, so A4 is
  // heard while the native sum stays at 2 + 3 = 5.
  EXPECT_THROW(Messenger::Broadcast("Score", 4), InvalidCast) << "an int is not a double";
  EXPECT_EQ(TakeHeard(), "A2;A3;A4;");
  EXPECT_EQ(heardNatively, 5);

  EXPECT_THAT(ErrorOf("Bus.Broadcast('Score')"), HasSubstr("listeners have a different signature"));
  // A trailing nil still counts as an argument, so this makes two where the event takes one.
  EXPECT_THAT(ErrorOf("Bus.Broadcast('Score', 1, nil)"), HasSubstr("listeners have a different signature"));
  EXPECT_THAT(ErrorOf("Bus.Broadcast('Score', 1, 2, 3, 4)"), HasSubstr("cannot be called with"));
  EXPECT_THAT(ErrorOf("Bus.AddListener('Score', 2, print)"), HasSubstr("inconsistent signature"));
  RunLua("Bus.AddListener('Score', 1, print)");
}

TEST_F(ScriptListeners, BadRegistrationsChangeNothing) {
  RunLua(R"(
    Bus.AddListener("Ping", 0, note, a)
    Bus.AddListener("Ping", 0, note, b)
    Bus.AddListener("Ping", 0, nil)
    Bus.AddListener("Ping", 4, note)
    Bus.AddListener("Ping", -1, nil)
    Bus.Broadcast("Ping"))");
  EXPECT_EQ(TakeHeard(), "A;");
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(AllOf(StartsWith("Duplicated listener for event: Ping, callstack: "), HasSubstr("test:3:")),
                          StartsWith("Null lua function. ")));
}

// RemoveListener does not find the once listener, and note can be added again beside it. The
// second broadcast therefore gives only A2true.
TEST_F(ScriptListeners, OnceListenerFiresOnceAndCannotBeRemoved) {
  RunLua(R"(
    Bus.AddListenerOnce("Hit", 2, note)
    Bus.RemoveListener("Hit", note)
    Bus.AddListener("Hit", 2, note, a))");
  EXPECT_EQ(log.Take("Removing listener not registered! event=Hit, lua stack:"), 1);

  Messenger::Broadcast("Hit", 1, "x");
  Messenger::Broadcast("Hit", 2, true);
  EXPECT_EQ(TakeHeard(), "1x;A1x;A2true;");
}

TEST_F(ScriptListeners, RemovingByReceiverSparesTheOthers) {
  // The wrappers are new functions, because note itself would be a duplicate. A nil receiver
  // removes nothing, so Two keeps its listener without one.
  RunLua(R"(
    for _, event in ipairs({"One", "Two", "Three"}) do Bus.AddListener(event, 3, note, a) end
    Bus.AddListener("One", 3, function(...) note(...) end, b)
    Bus.AddListener("Two", 3, function(...) note(...) end)
    Bus.RemoveListenersByReceiver(a)
    Bus.RemoveListenersByReceiver(nil)
    for _, event in ipairs({"One", "Two", "Three"}) do Bus.Broadcast(event, event, 1, 2) end)");
  EXPECT_EQ(TakeHeard(), "BOne12;Two12;");
}

TEST_F(ScriptListeners, ErrorOfAListenerReachesTheSender) {
  // The error ends the broadcast, so note, added second, is not called.
  RunLua("Bus.AddListener('Ping', 0, function() error('deaf') end); Bus.AddListener('Ping', 0, note)");
  EXPECT_THROW(Messenger::Broadcast("Ping"), ScriptError);
  EXPECT_EQ(TakeHeard(), "");
}

}  // namespace
}  // namespace quillmoor
