#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.hpp"
#include "sdk/plugins/sdk_plugin.hpp"
#include "sdk/services/community_sdk.hpp"
#include "sdk/services/publisher_sdk.hpp"

namespace quillmoor {

/// The Alderon edition's SDK plugin: it stands between `SDKManager` and the publisher's and the community's SDKs.
///
/// It maps only the functions of an SDK that this platform has, so the others go on to the host or are answered with
/// "not handled". The public operations throw `NullReference` without their SDK.
/// Ids and keys are the settings under "editions.Alderon".
class AlderonSDKPlugin : public SDKPlugin {
 public:
  static constexpr std::string_view WITHDRAW = "withdraw";
  static constexpr std::string_view ADD_MAPPING = "addMapping";
  static constexpr std::string_view ADD_MAPPING_FORCIBLY = "addMappingForcibly";
  static constexpr std::string_view REGISTER_PUSH = "registerPush";
  static constexpr std::string_view QUERY_PUSH = "queryPush";
  static constexpr std::string_view SHOW_WEBVIEW = "showWebview";
  static constexpr std::string_view CLOSE_WEBVIEW = "closeWebview";
  static constexpr std::string_view OPEN_CONTACT = "openContact";

  void Init(const std::string& param) override;

  /// Maps a fixed test credential.
  void AddMappingWithCredential();
  /// Sends no event, unlike the function "addMappingForcibly".
  void AddMappingForcibly(const PublisherSDK::Credential& credential);
  void RemoveMapping(const std::string& providerName);
  std::vector<std::string> GetAuthMappingList();

  void OpenWebBrowser(const std::string& url);
  void ShowAlertD(const std::string& title, const std::string& message);
  void ShowAlertDialog(const std::string& title, const std::string& message, std::function<void()> callback);
  void ShowToast(const std::string& message, PublisherSDK::ToastType type);

  void SetGameUserData(int userLevel, const std::string& channelId, const std::string& characterId,
                       const std::string& characterClassId);
  void TraceLevelUp(int userLevel, std::int64_t levelUpTime);

  void RemoveServerPushHandler();
  void RemoveObserver();
  void RemoveCrashFilter();

  void InitCommunityLogin();
  void CommunityLogin();
  void CommunityLogout();
  bool IsCommunityLoggedIn();
  void RequestCommunityProfile();

 protected:
  std::vector<PluginMapFuncAttribute> MarkedMethods() const override;

 private:
  using Outcome = PublisherSDK::Outcome;

  /// How often one "login" call starts over after a network error.
  static constexpr int kMaxLoginRestarts = 3;

  static std::string Setting(std::string_view key);
  static CommunitySDK::Client CommunityClient();

  /// Binds a callback for an SDK to this plugin's life.
  auto Bound(auto callback) { return Guarded(weak_from_this(), std::move(callback)); }

  PublisherSDK& Publisher();
  CommunitySDK& Community();
  void SendMessageEvent(std::string_view type, int code, std::string_view message);
  /// A callback that reports the outcome as an event with the SDK's message.
  PublisherSDK::Done Reporting(std::string_view type);

  void ConfigurePublisher();
  void ConfigureLogger();
  void ConfigureCommunity();
  void Initialize();

  void Login(const std::string& type);
  void LoginWithLastProvider(int restartsLeft);
  void LoginWithLastProviderByName(int restartsLeft);
  void LoginWithProvider(const std::string& provider, int restartsLeft);
  void OnLoggedIn(const std::string& provider, const PublisherSDK::AuthToken& token);
  void OnLoginFailed(std::string_view message);
  void Logout();
  void Withdraw();
  void AddMapping(const std::string& providerName);
  void AddProviderMappingForcibly(const std::string& idPName);

  void RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight);
  void RegisterPushOnce();
  void QueryPush();
  void SendPushEvent(std::string_view type, const PublisherSDK::PushSettings& settings, const Outcome& error);
  void ListenToServer();
  void OnServerPush(const PublisherSDK::ServerPush& push);

  void ShowWebview(const std::string& url);
  void CloseWebview();
  void OpenContact();

  void ExecuteHome();
  void ExecuteArticlePost();
  void StartWidget();
  void StopWidget();
  void SyncGameUserId(const std::string& gameUserId);
  void StartRecord(const std::string& gameUserId);
  void StopRecord(const std::string& gameUserId);

  std::shared_ptr<PublisherSDK> publisher_ = PublisherSDK::Get();
  std::shared_ptr<CommunitySDK> community_ = CommunitySDK::Get();

  std::string appID_ = Setting("appId");
  std::string appVersion_ = "5.0.0";
  std::string storeCode_ = "GG";
};

}  // namespace quillmoor
