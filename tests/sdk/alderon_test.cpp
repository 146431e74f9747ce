/*
 * Drives the Alderon plugin through SDKManager with a scripted publisher behind it, and checks the
 * JSON answers, the calls that reach the publisher and the log. The fixture installs the
 * publisher, then StartUp sets the app data and configuration, registers and initialises a new
 * plugin, and runs InitSDK. From there Call queues error codes, makes one SDK call and collects
 * its answers, which are ready at once because the scripted publisher replies inside each call.
 * Configuration, plugins and installed SDKs are process-wide, so order matters: settings and mocks
 * have to be in place before StartUp.
 */
#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/script/interpreter.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/app_data.hpp"
#include "framework/lua_function_helper.hpp"
#include "sdk/alderon/alderon_sdk_plugin.hpp"
#include "sdk/editions/sdk_config_factory.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "sdk/scripted_vendors.hpp"
#include "sdk/sdk_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Doubled braces come out of Format as single ones. The data goes in unquoted, so it must already
// be valid JSON.
std::string Answer(std::string_view type, int code, std::string_view data) {
  return Format(R"({{"code":{0},"callbackType":"{1}","data":{2}}})", code, type, data);
}

// The code is -1 whatever the publisher reported; its own number shows up just in the message, as
// in "error 9".
std::string Failure(std::string_view type, std::string_view message) {
  return Answer(type, -1, Format(R"({{"message":"{0}"}})", message));
}

// Must match what ScriptedPublisher hands out: the outer token and uid come from its getters, the
// rawData values from its AuthToken. The provider is the one part that varies, in lower case.
std::string LoggedIn(std::string_view provider) {
  return Answer("login", 0,
                Format(R"({{"token":"SECRET-1","uid":"u1","rawData":{{"IdP":"{0}","accessToken":"SECRET-2",)"
                       R"("accessTokenSecret":"SECRET-3","userId":"idp-user"}}}})",
                       provider));
}

class AlderonTest : public SDKTest {
 protected:
  AlderonTest() { PublisherSDK::Install(publisher); }

  // Tokens and keys used here contain the word SECRET, so this one check makes every test also
  // prove that none of them was logged. The plugin has to be unregistered because a name that is
  // still taken keeps its first plugin, and the next test would talk to this one.
  ~AlderonTest() override {
    EXPECT_FALSE(log.Contains("SECRET"));
    PluginManager::UnregisterPlugin("AlderonSDK");
    CommunitySDK::Install(nullptr);
  }

  // The app data comes before the configuration, which depends on the channel. Error codes queued
  // before this call are used up by the initialisation inside it. The recorded calls are cleared
  // last, so that tests do not see "initialize" among their own.
  void StartUp(std::string channel = "alderon_google") {
    GameConfig::appData = std::make_shared<AppData>();
    GameConfig::appData->channel = std::move(channel);
    GameConfig::sdkCfg = SDKConfigFactory::CreateSDKConfig("Alderon");
    // Start-up makes the plugins once in a process and keeps them, so each test makes its own as start-up does.
    const auto plugin = std::make_shared<AlderonSDKPlugin>();
    plugin->Register("AlderonSDK");
    plugin->Init("");
    InitSDK();
    publisher->calls.clear();
  }

  /// Makes the call while the SDK answers with these codes, and gives the answers.
  std::vector<std::string> Call(std::string_view name, std::string_view data, std::vector<int> errors = {}) {
    publisher->calls.clear();
    publisher->errors = std::move(errors);
    // The direct result is empty for a function the plugin handles; the answer comes through the
    // Keep() callback instead.
    EXPECT_EQ(SDKManager::CallSDK(name, data, Keep()), std::nullopt);
    return TakeAnswers();
  }

  const std::shared_ptr<ScriptedPublisher> publisher = std::make_shared<ScriptedPublisher>();
};

TEST_F(AlderonTest, StartUpConfiguresThePublisherFromSettingsAndChannel) {
  Settings::Set("editions.Alderon.appId", "SECRETid");
  Settings::Set("editions.Alderon.loggerKey", "SECRETkey");
  // One code for two initialisations: the first, inside StartUp, fails with 3, and the second
  // finds the queue empty and succeeds. A failed start can therefore be tried again.
  publisher->errors = {3};
  StartUp("alderon_onestore");
  InitSDK();

  EXPECT_THAT(initResults, ElementsAre("False:none", "True:none"));
  EXPECT_EQ(publisher->settings.appID, "SECRETid");
  EXPECT_EQ(publisher->settings.storeCode, "ONESTORE");
  EXPECT_EQ(publisher->settings.displayLanguage, "ko");
  EXPECT_EQ(publisher->logger.appKey, "SECRETkey");
  EXPECT_TRUE(publisher->crashFilter("at engine::Log::Error"));
  EXPECT_FALSE(publisher->crashFilter("segmentation fault"));
}

TEST_F(AlderonTest, WithoutThePublishersSDKNobodyIsLoggedIn) {
  // Takes out the publisher that the fixture installed, before the plugin is made. Initialisation
  // still reports success, but a login gets a bare code without callbackType or data, which is why
  // Answer is not used below.
  PublisherSDK::Install(nullptr);
  StartUp();
  SDKManager::CallSDK("login", "guest", Keep());
  EXPECT_THAT(initResults, ElementsAre("True:none"));
  EXPECT_THAT(answers, ElementsAre(R"({"code":2})"));
}

TEST_F(AlderonTest, LoginFollowsTheErrorCodesAndRestartsAtMostThreeTimes) {
  struct Case {
    std::string data;
    std::vector<int> errors;
    std::vector<std::string> calls;
    std::string answer;
  };
  // The cases share one plugin, so a restart count left over from one login would show in the
  // next. Codes 101 and 110 restart the login, and 9 after "last" switches to the last provider by
  // name without counting as a restart. In the final case 101 and 101 are restarts one and two, 9
  // switches to google, the next 101 is restart three, and 110 then finds none left and becomes
  // the answer.
  const std::vector<Case> cases = {
      {R"({"type":"FaceBook"})", {}, {"login facebook"}, LoggedIn("facebook")},
      {"Guest", {}, {"login guest"}, LoggedIn("guest")},
      {"guest", {9}, {"login guest"}, Failure("login", "error 9")},
      {"guest", {110}, {"login guest", "login google"}, LoggedIn("google")},
      {"", {}, {"last"}, LoggedIn("google")},
      {"", {7}, {"last"}, Failure("login", "error 7")},
      {"", {9}, {"last", "login google"}, LoggedIn("google")},
      {"", {101, 110, 101}, {"last", "last", "last", "last"}, LoggedIn("google")},
      {"", {101, 101, 101, 110}, {"last", "last", "last", "last"}, Failure("login", "error 110")},
      {"",
       {101, 101, 9, 101, 110},
       {"last", "last", "last", "login google", "login google"},
       Failure("login", "error 110")},
  };

  StartUp();
  Call("login", "");  // Gets the automatic push registration out of the way.
  for (const Case& c : cases) {
    EXPECT_THAT(Call("login", c.data, c.errors), ElementsAre(c.answer));
    EXPECT_THAT(publisher->calls, ElementsAreArray(c.calls));
  }

  // Code 9 needs the name of the last provider to go on. With no name there is nothing to log in
  // with, so the answer is a failure with its own message.
  publisher->lastProvider.clear();
  EXPECT_THAT(Call("login", "", {9}), ElementsAre(Failure("login", "Last IdP not exist")));
}

TEST_F(AlderonTest, PushIsRegisteredAfterLoginsUntilThatHasWorkedOnce) {
  StartUp();
  // The 0 lets the login through and the 5 fails the push registration that follows it. The login
  // still succeeds, and the failure is logged with the inner cause that the publisher attaches.
  Call("login", "guest", {0, 5});
  EXPECT_TRUE(log.Contains("moduleErrorCode:55, moduleErrorMessage:inner"));

  // The queue is empty now, so the repeated registration works. The login gives a single answer:
  // the automatic registration adds none of its own.
  EXPECT_THAT(Call("login", "guest"), ElementsAre(LoggedIn("guest")));
  EXPECT_THAT(publisher->calls, ElementsAre("login guest", "registerPush"));
  EXPECT_EQ(publisher->push, (PublisherSDK::PushSettings{true, true, true}));

  Call("login", "guest");
  EXPECT_THAT(publisher->calls, ElementsAre("login guest"));
}

TEST_F(AlderonTest, AccountAndPushFunctionsAnswerInTheirForms) {
  StartUp();
  // The same form goes in with registerPush and comes back from queryPush, because the publisher
  // keeps what it was given. A failed query answers with an empty object, not with a message.
  const std::string pushForm = R"({"pushEnabled":true,"adAgreement":false,"adAgreementNight":true})";
  EXPECT_THAT(Call("registerPush", pushForm), ElementsAre(Answer("registerPush", 0, pushForm)));
  EXPECT_THAT(Call("queryPush", ""), ElementsAre(Answer("queryPush", 0, pushForm)));
  EXPECT_THAT(Call("queryPush", "", {5}), ElementsAre(Answer("queryPush", -1, "{}")));

  for (const char* name : {"logout", "withdraw", "addMapping"}) {
    EXPECT_THAT(Call(name, "Google", {5}), ElementsAre(Failure(name, "error 5")));
    EXPECT_THAT(Call(name, "Google"), ElementsAre(Answer(name, 0, R"({"message":""})")));
  }
  // Call clears the record each time, so this is the last addMapping alone. It shows "Google"
  // reaching the publisher in lower case.
  EXPECT_THAT(publisher->calls, ElementsAre("map google"));
}

TEST_F(AlderonTest, AMappingIsForcedOnlyWhenAnotherAccountHasIt) {
  StartUp();
  const std::string name = "addMappingForcibly";
  const std::string data = R"({"idPName":"Google"})";
  EXPECT_THAT(Call(name, data), ElementsAre(Answer(name, 0, "{}")));
  EXPECT_THAT(Call(name, data, {5}), ElementsAre(Failure(name, "error 5")));
  // 3302 on the plain mapping leads to the forced one, which then fails with 6. Any failure of the
  // second step is what gets reported, while a first failure such as 5 ends the matter without
  // forcing.
  EXPECT_THAT(Call(name, data, {3302, 6}), ElementsAre(Failure(name, "error 6")));
  EXPECT_THAT(Call(name, data, {3302}), ElementsAre(Answer(name, 0, R"({"message":"AddMappingForcibly succ"})")));
  // The key "ticket" was carried by the error of the first attempt and is passed on to the forced
  // mapping.
  EXPECT_THAT(publisher->calls, ElementsAre("map google", "force google ticket"));
}

TEST_F(AlderonTest, AKickOutReachesTheLogoutSlotOrTheScriptsOwnCallback) {
  StartUp();
  int logouts = 0;
  LuaFunctionHelper::Logout = [&] { ++logouts; };
  Call("login", "guest");

  // An ordinary push must not log anybody out, so the count is 1 after these two.
  publisher->onServerPush({"news", ""});
  publisher->onServerPush({"appKickout", ""});
  EXPECT_EQ(logouts, 1);

  // A callback registered under "logout" takes the place of the Logout slot: the next kick-out is
  // answered here and the count stays at 1.
  SDKManager::RegisterCallbackFunction("logout", Keep());
  publisher->onServerPush({"transferKickout", "moved"});
  EXPECT_THAT(answers, ElementsAre(Answer("logout", 0, R"({"type":"transferKickout","data":"moved"})")));
  EXPECT_EQ(logouts, 1);

  publisher->observer({"network", 3, "offline"});
  EXPECT_TRUE(log.Contains("NETWORK code: 3  and message: offline"));
}

TEST_F(AlderonTest, ScriptCallsGoToThePluginFirstAndOtherwiseToTheHost) {
  ScriptedHost& host = BecomeAndroid();
  StartUp();
  Interpreter lua;
  lua.RegisterBindings();

  // The second login replaces the callback kept under "login" with nil, so its answer for google
  // is not added to heard. The plugin has no "pay" function, so that call is the one that arrives
  // at the host.
  EXPECT_EQ(lua.Evaluate<std::string>(R"(
    local heard = ""
    SDKManager.CallSDK("login", "guest", function(text) heard = heard .. text end)
    SDKManager.CallSDK("login", "google", nil)  -- Silences the name.
    SDKManager.CallSDK("pay", "1", nil)
    return heard)"),
            LoggedIn("guest"));
  EXPECT_THAT(host.calls, ElementsAre("callSDKFunction(pay,1)"));
}

TEST_F(AlderonTest, WebViewAndContactReachThePublisherWithoutAnAnswer) {
  StartUp();
  EXPECT_THAT(Call("showWebview", R"({"url":"https://help.example/"})"), IsEmpty());
  EXPECT_THAT(publisher->calls, ElementsAre("show https://help.example/"));
  EXPECT_THAT(Call("closeWebview", ""), IsEmpty());
  EXPECT_THAT(publisher->calls, ElementsAre("close"));
  // A failure here ends up in the log, since this function has no answer to carry it.
  EXPECT_THAT(Call("openContact", "", {9}), IsEmpty());
  EXPECT_TRUE(log.Contains("OpenContact failed. error:error 9"));
}

TEST_F(AlderonTest, MappingsOutsideTheFunctionMapOnlyLog) {
  StartUp();
  const auto plugin = std::static_pointer_cast<AlderonSDKPlugin>(PluginManager::GetPluginInstance("AlderonSDK"));
  SDKManager::RegisterCallbackFunction("addMappingForcibly", Keep());
  // The codes are used up in call order, so the zeros are needed to keep the others in place. 3302
  // fails the first mapping and 0 lets the forced one succeed; 9 fails the second mapping, which
  // is not forced; 0 passes the third; 5 fails the removal.
  publisher->errors = {3302, 0, 9, 0, 5};
  plugin->AddMappingForcibly({{"accessToken", "SECRET-4"}});
  plugin->AddMappingForcibly({});
  plugin->AddMappingWithCredential();
  plugin->RemoveMapping("google");

  EXPECT_THAT(publisher->calls,
              ElementsAre("map credential", "force ticket", "map credential", "map credential", "unmap google"));
  EXPECT_TRUE(log.Contains("AddMapping succeeded.") && log.Contains("RemoveMapping failed. error is error 5"));
  EXPECT_THAT(TakeAnswers(), IsEmpty());
}

TEST_F(AlderonTest, TheCommunityWidgetSharesAScreenshot) {
  // NiceMock keeps quiet about calls without an expectation, such as setting up the widget. The
  // expectations below still have to be met.
  const auto community = std::make_shared<testing::NiceMock<MockCommunity>>();
  CommunitySDK::Install(community);
  Settings::Set("editions.Alderon.communityId", "1234");
  Settings::Set("editions.Alderon.communityClientSecret", "SECRET");

  std::function<void()> pressScreenshot;
  EXPECT_CALL(*community, Initialize(1234, testing::Field(&CommunitySDK::Client::secret, "SECRET")));
  // Keeps the handler that the plugin passes in, so that the test can press the button itself.
  EXPECT_CALL(*community, SetScreenshotHandler).WillOnce(testing::SaveArg<0>(&pressScreenshot));
  EXPECT_CALL(*community, SyncGameUserId("hero-9"));
  EXPECT_CALL(*community, StopRecord);
  StartUp();
  EXPECT_THAT(Call("syncGameUserId", R"({"gameUserId":"hero-9"})"), IsEmpty());
  // The function is registered under exactly this spelling; with another one StopRecord would not
  // be reached.
  Call("stoptRecord", "");

  const std::string path = Folders::Writable() + "/GLShareImage.png";
  // Reads the file inside the call, so the image must be written before the post is opened. A PNG
  // file begins with the byte 0x89 followed by "PNG".
  EXPECT_CALL(*community, OpenArticlePostWithImage(path)).WillOnce([](const std::string& file) {
    EXPECT_THAT(ReadFile(file), testing::StartsWith("\x89PNG"));
  });
  pressScreenshot();
  Step(2);
}

}  // namespace
}  // namespace quillmoor
