/*
 * Plays the publisher's and the community's SDK for the tests. ScriptedPublisher records its main
 * calls as short texts and answers them at once from a queue of error codes, while keeping the
 * settings and handlers it is given so that tests can inspect or trigger them. MockCommunity
 * leaves the behaviour to expectations set in each test. Both take effect once installed as the
 * current SDK, which has to happen before the code under test starts up.
 */
#pragma once

#include <gmock/gmock.h>

#include "sdk/services/community_sdk.hpp"
#include "sdk/services/publisher_sdk.hpp"

namespace quillmoor {

/// Writes down each call, and answers it inside the call with the next of `errors`: success when there are none left.
class ScriptedPublisher : public PublisherSDK {
 public:
  using Text = const std::string&;

  void Configure(const Settings& given) override { settings = given; }
  void SetDebugMode(bool) override {}
  void Initialize(Done done) override { done(Next("initialize")); }
  std::string GetDeviceLanguageCode() override { return "ko"; }

  // The token is handed over even when the outcome is an error, so the receiver has to look at the
  // outcome first.
  void Login(Text provider, LoginDone done) override { done(token, Next("login " + provider)); }
  void LoginWithLastProvider(LoginDone done) override { done(token, Next("last")); }
  void Logout(Done done) override { done(Next("logout")); }
  void Withdraw(Done done) override { done(Next("withdraw")); }
  std::string GetLastLoggedInProvider() override { return lastProvider; }
  std::string GetAccessToken() override { return "SECRET-1"; }
  std::string GetUserID() override { return "u1"; }

  void AddMapping(Text provider, Done done) override { done(Next("map " + provider)); }
  void AddMappingForcibly(Text provider, Text key, Done done) override { done(Next("force " + provider + " " + key)); }
  void AddCredentialMapping(const Credential&, Done done) override { done(Next("map credential")); }
  // Records the key but not the credential, so a forced credential mapping reads "force ticket",
  // without a provider.
  void AddCredentialMappingForcibly(const Credential&, Text key, Done done) override { done(Next("force " + key)); }
  void RemoveMapping(Text provider, Done done) override { done(Next("unmap " + provider)); }
  std::vector<std::string> GetAuthMappingList() override { return {}; }

  // Keeps the settings before the outcome is drawn, so a later QueryPush returns them even if this
  // registration failed.
  void RegisterPush(const PushSettings& given, Done done) override {
    push = given;
    done(Next("registerPush"));
  }
  void QueryPush(std::function<void(const PushSettings&, const Outcome&)> done) override { done(push, Next("query")); }
  // There is one slot: a new handler replaces the old one, and removing leaves it empty. Calling
  // an empty std::function throws, so a test may trigger a push only after the plugin has
  // registered.
  void AddServerPushHandler(std::function<void(const ServerPush&)> handler) override { onServerPush = handler; }
  void RemoveServerPushHandlers() override { onServerPush = nullptr; }
  void AddObserver(std::function<void(const ObserverMessage&)> given) override { observer = given; }
  void RemoveObservers() override { observer = nullptr; }

  // Goes past Next, so it uses up no error code. The callback is dropped and will not run.
  void ShowWebView(Text url, std::function<void()>) override { calls.push_back("show " + url); }
  void CloseWebView() override { calls.push_back("close"); }
  void OpenWebBrowser(Text) override {}
  void OpenContact(Done done) override { done(Next("contact")); }
  void ShowAlert(Text, Text, std::function<void()>) override {}
  void ShowToast(Text, ToastType) override {}

  void InitializeLogger(const LoggerSettings& given) override { logger = given; }
  void SetLoggerListener(std::shared_ptr<LoggerListener>) override {}
  void AddCrashFilter(CrashFilter filter) override { crashFilter = filter; }
  // Clears the slot whichever filter is passed in.
  void RemoveCrashFilter(CrashFilter) override { crashFilter = nullptr; }
  void SetGameUserData(const GameUserData&) override {}
  void TraceLevelUp(int, std::int64_t) override {}

  std::vector<int> errors;  ///< Codes; 0 is a success. The message of code N is "error N".
  std::string lastProvider = "google";
  AuthToken token{"SECRET-2", "SECRET-3", "idp-user"};

  // In call order, each as a short name followed by its arguments, such as "force google ticket".
  // Tests compare these texts exactly.
  std::vector<std::string> calls;
  Settings settings;
  LoggerSettings logger;
  CrashFilter crashFilter = nullptr;
  PushSettings push;
  std::function<void(const ServerPush&)> onServerPush;
  std::function<void(const ObserverMessage&)> observer;

 private:
  // Takes one code from the front of the queue for each recorded call, and an empty optional means
  // success. With {0, 5} the first call succeeds, the second fails with "error 5" and later ones
  // succeed. The code is removed before the callback runs, so a retry made from inside the
  // callback draws the next one.
  Outcome Next(std::string call) {
    calls.push_back(std::move(call));
    if (errors.empty()) return std::nullopt;
    const int code = errors.front();
    errors.erase(errors.begin());
    if (code == 0) return std::nullopt;
    // The cause and the ticket are the same for every failure. Tests look for 55 and "inner" in
    // the log, and for "ticket" as the key of a forced mapping.
    return PublisherError{code, "error " + std::to_string(code), PublisherError::Cause{55, "inner"}, "ticket"};
  }
};

// Callbacks passed in are not run unless a test gives the method an action. By gmock's defaults
// IsLoggedIn returns false.
class MockCommunity : public CommunitySDK {
 public:
  MOCK_METHOD(void, Initialize, (std::int64_t, const Client&), (override));
  MOCK_METHOD(void, ConfigureWidget, (const WidgetSettings&), (override));
  MOCK_METHOD(void, SetScreenshotHandler, (std::function<void()>), (override));
  MOCK_METHOD(void, OpenHome, (), (override));
  MOCK_METHOD(void, OpenArticlePost, (), (override));
  MOCK_METHOD(void, OpenArticlePostWithImage, (const std::string&), (override));
  MOCK_METHOD(void, StartWidget, (), (override));
  MOCK_METHOD(void, StopWidget, (), (override));
  MOCK_METHOD(void, SyncGameUserId, (const std::string&), (override));
  MOCK_METHOD(void, StartRecord, (), (override));
  MOCK_METHOD(void, StopRecord, (), (override));
  MOCK_METHOD(void, InitializeLogin, (const Client&), (override));
  MOCK_METHOD(void, Login, (std::function<void(bool)>), (override));
  MOCK_METHOD(void, Logout, (), (override));
  MOCK_METHOD(bool, IsLoggedIn, (), (override));
  MOCK_METHOD(void, RequestProfile, (std::function<void(const std::string&)>), (override));
};

}  // namespace quillmoor
