/*
 * Drives SDKManager from both ends: calls go out to a ScriptedHost that writes them down, and JSON
 * answers come back through HostAnswers, which delivers a message and steps one frame. What the
 * callbacks receive collects in the fixture's answers and initResults, and the tests compare these
 * with the host's call list and the log. BecomeAndroid comes before InitSDK, so that the init call
 * already finds a host. The last tests repeat the round trip from Lua scripts.
 */
#include "engine/script/interpreter.hpp"
#include "framework/lua_function_helper.hpp"
#include "sdk/sdk_callback_message.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "sdk/sdk_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SDKManagerTest = SDKTest;

TEST_F(SDKManagerTest, WithoutAHostEveryCallIsAnsweredAsNotHandled) {
  InitSDK();
  EXPECT_THAT(initResults, ElementsAre("True:none"));
  EXPECT_TRUE(log.Contains("[SDK]function: (init) not handled in SDK, default callback it!!!"));

  // No frame is stepped before the check, so without a host the callback has to run inside CallSDK
  // itself.
  EXPECT_EQ(SDKManager::CallSDK("login", "guest", Keep()), "");
  EXPECT_THAT(answers, ElementsAre(R"({"code":2})"));
}

TEST_F(SDKManagerTest, TheInitAnswerDecidesSuccessChannelAndRawData) {
  ScriptedHost& host = BecomeAndroid();
  InitSDK();
  EXPECT_THAT(host.calls, ElementsAre("callSDKFunction(init,)"));
  EXPECT_EQ(host.lastClass, "com.quillmoor.sdk.SDKBaseActivity");
  // Reaching the host is not yet an answer: the init result stays open until a message arrives.
  EXPECT_THAT(initResults, IsEmpty());

  // The answers map to the results in order. A missing code counts as success, code 2 succeeds but
  // its channel is dropped, and both -1 and a code that is text fail. The raw data of the first
  // answer survives the later ones, which carry none.
  HostAnswers(R"({"callbackType":"init","code":0,"data":{"channelId":"C7","rawData":"account"}})");
  HostAnswers(R"({"callbackType":"init","data":{}})");
  HostAnswers(R"({"callbackType":"init","code":2,"data":{"channelId":"C7"}})");
  HostAnswers(R"({"callbackType":"init","code":-1})");
  HostAnswers(R"({"callbackType":"init","code":"fine"})");
  EXPECT_THAT(initResults, ElementsAre("True:C7", "True:none", "True:none", "False:none", "False:none"));
  EXPECT_EQ(SDKManager::initRawData, "account");
  EXPECT_EQ(log.TakeErrors().size(), 2u);
}

TEST_F(SDKManagerTest, ACallbackStaysUntilItIsReplacedOrCleaned) {
  BecomeAndroid();
  InitSDK();
  const std::string paid = R"({"callbackType":"pay","code":0})";

  // The second call replaces this callback, while the third passes none and leaves the second in
  // place. Two equal answers both reach it, so an answer does not use a callback up.
  SDKManager::CallSDK("pay", "", [](const std::string&) { ADD_FAILURE() << "replaced"; });
  SDKManager::CallSDK("pay", "", Keep());
  SDKManager::CallSDK("pay", "");
  HostAnswers(paid);
  HostAnswers(paid);
  EXPECT_THAT(TakeAnswers(), ElementsAre(paid, paid));

  SDKManager::CleanDelegates();
  // A second Init must reuse the receiver: the last line still finds one SDKCallbackMessage in the
  // scenes.
  InitSDK();
  HostAnswers(paid);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_TRUE(log.Contains("[SDK] Callback function :pay not in Dictionary!"));
  EXPECT_EQ(SceneObject::GetComponentsInScenes<SDKCallbackMessage>().size(), 1u);
}

TEST_F(SDKManagerTest, ACallbackMayReplaceItselfWhileItRuns) {
  // With no host the callback runs at once, and its inner call overwrites the entry "ask" that it
  // was started from. The note lives in the lambda's own captures, so reading it afterwards works
  // only if the running callback is kept alive. The inner answer arrives first, then the note.
  SDKManager::CallSDK("ask", "", [this, note = std::string(100, 'x')](const std::string&) {
    SDKManager::CallSDK("ask", "", Keep());
    answers.push_back(note);
  });
  EXPECT_THAT(answers, ElementsAre(R"({"code":2})", std::string(100, 'x')));
}

TEST_F(SDKManagerTest, BadAnswersAreDroppedWithoutBeingQuoted) {
  BecomeAndroid();
  InitSDK();
  int logouts = 0;
  LuaFunctionHelper::Logout = [&] { ++logouts; };

  // Each answer is broken in its own way: empty, no JSON, cut off, an array, no type, a type that
  // is no string, a code that is no number. Errors are taken in every pass, so each answer has to
  // cause its own.
  for (const char* answer : {"", "SECRET", R"({"token":"SECRET)", R"(["SECRET"])", R"({"code":0,"data":"SECRET"})",
                             R"({"callbackType":["SECRET"]})", R"({"callbackType":"logout","code":"SECRET"})"}) {
    HostAnswers(answer);
    EXPECT_FALSE(log.Contains("SECRET")) << answer;
    EXPECT_THAT(log.TakeErrors(), testing::Not(IsEmpty())) << answer;
  }
  // Neither of these has to log an error, but the payload must stay out of the log all the same.
  HostAnswers(R"({"callbackType":"unheardOf","data":"SECRET"})");
  SDKManager::CallSDK("bind", "SECRET");
  EXPECT_FALSE(log.Contains("SECRET"));

  HostAnswers(R"({"callbackType":"logout","code":1})");
  EXPECT_EQ(logouts, 0);
  HostAnswers(R"({"callbackType":"logout","code":0})");
  EXPECT_EQ(logouts, 1);
}

TEST_F(SDKManagerTest, TheHostsOwnLogLinesArePrintedWhole) {
  BecomeAndroid();
  InitSDK();
  // The braces look like a format placeholder and must come out unchanged, so the text may not be
  // used as a format string.
  HostAnswers(R"({"callbackType":"log","data":"hello {0}"})");
  HostAnswers(R"({"callbackType":"crashLog","data":"boom"})");
  EXPECT_TRUE(log.Contains("hello {0}"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(R"({"callbackType":"crashLog","data":"boom"})"));
}

TEST_F(SDKManagerTest, MilestonesCarryACodeUnlessTheySucceeded) {
  using Tracker = SDKCustomTrackHelper;
  ScriptedHost& host = BecomeAndroid();
  // SUCCESS leaves the code out, whereas PASS is sent as code 2.
  Tracker::Track(Tracker::Action::INIT_GAME, Tracker::ActionResult::SUCCESS);
  Tracker::Track(Tracker::Action::UPDATE_ASSETS_RESULT, Tracker::ActionResult::PASS);
  SDKManager::OnGameEnd();
  EXPECT_THAT(host.calls, ElementsAre(R"(callSDKFunction(sdkCustomTrack,{"action":"initGame"}))",
                                      R"(callSDKFunction(sdkCustomTrack,{"action":"updateAssetsResult","code":2}))",
                                      "callSDKFunction(uinit,)"));
}

TEST_F(SDKManagerTest, ScriptsCallTheHostAndHearItsAnswersAndErrors) {
  ScriptedHost& host = BecomeAndroid();
  host.answer = [](std::string_view, const ScriptedHost::Arguments& arguments) {
    if (arguments[0] == "explode") throw HostError("the host fell over");
    return "device-1";
  };
  // The script below overwrites this static, so it is put back before other tests can see the
  // changed class.
  const std::string hostClass = SDKManager::SDK_JAVA_CLASS;
  InitSDK();

  Interpreter lua;
  lua.RegisterBindings();
  // The login callback is kept for a later message, while the host's reply to getDeviceID is
  // handed straight back as the return value.
  EXPECT_EQ(lua.Evaluate<std::string>(R"(
    SDKManager.SDK_JAVA_CLASS = "other.Activity"
    SDKManager.CallSDK(SDKConstants.CALLBACKTYPE_Login, "guest", function(text) heard = text end)
    return SDKManager.CallSDK("getDeviceID", "", nil))"),
            "device-1");
  EXPECT_EQ(host.lastClass, "other.Activity");
  SDKManager::SDK_JAVA_CLASS = hostClass;
  // pcall yields false and then the message, so select(2, ...) picks the text of the HostError
  // after it has crossed into Lua.
  EXPECT_THAT(lua.Evaluate<std::string>("return select(2, pcall(SDKManager.CallSDK, 'explode', '', nil))"),
              testing::HasSubstr("the host fell over"));

  const std::string answer = R"({"callbackType":"login","code":0})";
  HostAnswers(answer);
  EXPECT_EQ(lua.Evaluate<std::string>("return heard"), answer);

  // The login callback belongs to the closed interpreter, and a late answer for it must do no
  // harm.
  lua.Close();
  HostAnswers(answer);
}

TEST_F(SDKManagerTest, TrackingFromScriptsPicksTheFormByItsArguments) {
  Interpreter lua;
  lua.RegisterBindings();
  // Three arguments select the coin form of Pay and five the item form.
  lua.DoString(R"(
    DataTrackHelper.Pay(4.99, 2, 500)
    DataTrackHelper.Pay(4.99, 2, "gem", 3, 1.5)
    DataTrackHelper.Event("boss", "won")
    DataTrackHelper.EventWithArgs("boss", {tries = 3}))");
  EXPECT_THAT(log.Messages(),
              ElementsAre("[DataTrack] Pay: [cash = 4.99], [source = 2], [coin = 500]",
                          "[DataTrack] Pay: [cash = 4.99], [source = 2], [item = gem], [amount = 3], [price = 1.5]",
                          "[DataTrack] Event: [eventID = boss], [label = won]",
                          "[DataTrack] Event: [eventID = boss], [attributes = ]"));
}

}  // namespace
}  // namespace quillmoor
