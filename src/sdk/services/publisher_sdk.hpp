/*
 * Declares what the game can ask of the publisher's platform, with the plain records that go in
 * and come back. The class is abstract: an implementation is put into the inherited slot, and
 * callers fetch it there and must be ready for null. Getters return their value directly, while
 * requests with a result to wait for take a callback that receives an Outcome. Account mapping can
 * take two steps, as the error of a refused mapping carries the key that the forcible variant
 * needs.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/services/service_slot.hpp"

namespace quillmoor {

struct PublisherError {
  /// The codes that the game acts on.
  static constexpr int kBanned = 7;
  static constexpr int kSocketTimeout = 101;
  static constexpr int kSocketError = 110;
  static constexpr int kMappedToAnotherAccount = 3302;

  struct Cause {
    int code = 0;
    std::string message;
  };

  // The default 0 does not mark success; an Outcome without a value does.
  int code = 0;
  std::string message;
  // Empty when the error has no further cause, so test it before reading.
  std::optional<Cause> moduleError{};
  std::string forcingKey{};  ///< From the ticket that comes with `kMappedToAnotherAccount`. A secret.

  // Uses only the outer message and code. A cause in moduleError has to be logged separately, and
  // forcingKey stays out of the text because it is a secret.
  std::string ToString() const;
};

/// The publisher's game-platform SDK. Answers come on the main thread, at once or later; no error means success.
class PublisherSDK : public ServiceSlot<PublisherSDK> {
 public:
  using Outcome = std::optional<PublisherError>;
  using Done = std::function<void(const Outcome&)>;
  using Credential = std::map<std::string, std::string>;

  struct Settings {
    std::string appID;
    std::string appVersion;
    std::string storeCode;
    std::string displayLanguage;
    // These four switches start off, so each kind of popup has to be asked for.
    bool popups = false;
    bool banPopup = false;
    bool kickOutPopup = false;
    bool launchingStatusPopup = false;
  };

  /// What the identity provider issued. Each text may be empty.
  struct AuthToken {
    std::string accessToken;
    std::string accessTokenSecret;
    std::string userId;
  };
  using LoginDone = std::function<void(const AuthToken&, const Outcome&)>;

  struct PushSettings {
    bool pushEnabled = false;
    bool adAgreement = false;
    bool adAgreementNight = false;

    // Defaulted, so a switch added later takes part in the comparison without further work.
    bool operator==(const PushSettings&) const = default;
  };

  struct ServerPush {
    std::string type;
    std::string data;
  };

  struct ObserverMessage {
    std::string type;
    int code = 0;
    std::string message;
  };

  struct LoggerSettings {
    std::string appKey;
    bool crashReporting = false;
    bool crashErrorLog = false;
  };

  /// Hears what becomes of the logger's entries; by default it lets all of it pass unremarked.
  class LoggerListener {
   public:
    virtual ~LoggerListener() = default;
    virtual void OnError(const std::string& /*entry*/, const std::string& /*message*/) {}
    virtual void OnFilter(const std::string& /*entry*/) {}
    virtual void OnSave(const std::string& /*entry*/) {}
    virtual void OnSuccess(const std::string& /*entry*/) {}
  };

  /// True drops the crash report that has this condition text.
  using CrashFilter = bool (*)(const std::string& condition);

  struct GameUserData {
    int userLevel = 0;
    std::string channelId;
    std::string characterId;
    std::string characterClassId;
  };

  enum class ToastType { Short, Long };

  virtual ~PublisherSDK() = default;

  virtual void Configure(const Settings& settings) = 0;
  virtual void SetDebugMode(bool debug) = 0;
  virtual void Initialize(Done done) = 0;
  virtual std::string GetDeviceLanguageCode() = 0;

  virtual void Login(const std::string& provider, LoginDone done) = 0;
  virtual void LoginWithLastProvider(LoginDone done) = 0;
  virtual void Logout(Done done) = 0;
  virtual void Withdraw(Done done) = 0;
  virtual std::string GetLastLoggedInProvider() = 0;
  virtual std::string GetAccessToken() = 0;
  virtual std::string GetUserID() = 0;

  virtual void AddMapping(const std::string& provider, Done done) = 0;
  // The key comes from an error with kMappedToAnotherAccount, so an ordinary AddMapping goes
  // first.
  virtual void AddMappingForcibly(const std::string& provider, const std::string& forcingKey, Done done) = 0;
  virtual void AddCredentialMapping(const Credential& credential, Done done) = 0;
  virtual void AddCredentialMappingForcibly(const Credential& credential, const std::string& forcingKey, Done done) = 0;
  virtual void RemoveMapping(const std::string& provider, Done done) = 0;
  virtual std::vector<std::string> GetAuthMappingList() = 0;

  virtual void RegisterPush(const PushSettings& settings, Done done) = 0;
  // The settings are passed even beside an error, as the signature cannot leave them out. Look at
  // the outcome first.
  virtual void QueryPush(std::function<void(const PushSettings&, const Outcome&)> done) = 0;
  virtual void AddServerPushHandler(std::function<void(const ServerPush&)> handler) = 0;
  // Handlers cannot be taken away singly, as std::function objects cannot be compared with each
  // other. This also drops handlers that other code has added.
  virtual void RemoveServerPushHandlers() = 0;
  virtual void AddObserver(std::function<void(const ObserverMessage&)> observer) = 0;
  // Removes the observers of other callers too, for the same reason as with the push handlers.
  virtual void RemoveObservers() = 0;

  virtual void ShowWebView(const std::string& url, std::function<void()> closed) = 0;
  virtual void CloseWebView() = 0;
  virtual void OpenWebBrowser(const std::string& url) = 0;
  virtual void OpenContact(Done done) = 0;
  /// `pressed` may be empty.
  virtual void ShowAlert(const std::string& title, const std::string& message, std::function<void()> pressed) = 0;
  virtual void ShowToast(const std::string& message, ToastType type) = 0;

  virtual void InitializeLogger(const LoggerSettings& settings) = 0;
  // Ownership is shared, so the listener can outlive the caller's own pointer to it.
  virtual void SetLoggerListener(std::shared_ptr<LoggerListener> listener) = 0;
  // A filter is a plain function pointer, which can be compared, so RemoveCrashFilter can be told
  // which one to drop. A lambda with captures does not convert to it.
  virtual void AddCrashFilter(CrashFilter filter) = 0;
  virtual void RemoveCrashFilter(CrashFilter filter) = 0;

  virtual void SetGameUserData(const GameUserData& data) = 0;
  virtual void TraceLevelUp(int userLevel, std::int64_t levelUpTime) = 0;
};

}  // namespace quillmoor
