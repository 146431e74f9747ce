#include "sdk/alderon/alderon_sdk_plugin.hpp"

#include "engine/core/log.hpp"
#include "engine/host/settings.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/app_data.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {
namespace {

[[maybe_unused]] const bool declared =
    PluginManager::DeclareClass<AlderonSDKPlugin>("QuillmoorPlugin.AlderonSDKPlugin");

/// The setting that holds the logger's key.
constexpr std::string_view LOG_AND_CRASH_APPKEY = "loggerKey";

/// The logger takes the engine's ordinary log lines for crashes; they are known by the call that wrote them.
bool CrashFilter(const std::string& condition) { return condition.find("engine::Log") != std::string::npos; }

}  // namespace

std::vector<PluginMapFuncAttribute> AlderonSDKPlugin::MarkedMethods() const {
  using Self = AlderonSDKPlugin;
  const std::initializer_list<PluginMapFuncAttribute> publisherMethods = {
      {SDKConstants::CALLBACKTYPE_Init, "Initialize", &Self::Initialize},
      {SDKConstants::CALLBACKTYPE_Login, "Login", &Self::Login, {"type"}},
      {SDKConstants::CALLBACKTYPE_Logout, "Logout", &Self::Logout},
      {WITHDRAW, "Withdraw", &Self::Withdraw},
      {ADD_MAPPING, "AddMapping", &Self::AddMapping, {"providerName"}},
      {ADD_MAPPING_FORCIBLY, "AddProviderMappingForcibly", &Self::AddProviderMappingForcibly, {"idPName"}},
      {REGISTER_PUSH, "RegisterPush", &Self::RegisterPush, {"pushEnabled", "adAgreement", "adAgreementNight"}},
      {QUERY_PUSH, "QueryPush", &Self::QueryPush},
      {SHOW_WEBVIEW, "ShowWebview", &Self::ShowWebview, {"url"}},
      {CLOSE_WEBVIEW, "CloseWebview", &Self::CloseWebview},
      {OPEN_CONTACT, "OpenContact", &Self::OpenContact},
  };
  const std::initializer_list<PluginMapFuncAttribute> communityMethods = {
      {"executeHome", "ExecuteHome", &Self::ExecuteHome},
      {"executeArticlePost", "ExecuteArticlePost", &Self::ExecuteArticlePost},
      {"startWidget", "StartWidget", &Self::StartWidget},
      {"stopWidget", "StopWidget", &Self::StopWidget},
      {"syncGameUserId", "SyncGameUserId", &Self::SyncGameUserId, {"gameUserId"}},
      {"startRecord", "StartRecord", &Self::StartRecord, {"gameUserId"}},
      {"stoptRecord", "StopRecord", &Self::StopRecord, {"gameUserId"}},  // The scripts spell it so.
  };

  std::vector<PluginMapFuncAttribute> methods;
  if (publisher_) methods.insert(methods.end(), publisherMethods);
  if (community_) methods.insert(methods.end(), communityMethods);
  return methods;
}

void AlderonSDKPlugin::Init(const std::string&) {
  const std::string channel = GameConfig::appData ? GameConfig::appData->channel : std::string();
  if (channel == "alderon_onestore") storeCode_ = "ONESTORE";
  if (channel == "alderon_galaxy") storeCode_ = "GALAXY";

  if (publisher_) {
    ConfigurePublisher();
    ConfigureLogger();
  }
  if (community_) ConfigureCommunity();
}

void AlderonSDKPlugin::ConfigurePublisher() {
  Publisher().Configure({.appID = appID_,
                         .appVersion = appVersion_,
                         .storeCode = storeCode_,
                         .displayLanguage = Publisher().GetDeviceLanguageCode(),
                         .popups = true,
                         .banPopup = true,
                         .kickOutPopup = true,
                         .launchingStatusPopup = true});
}

void AlderonSDKPlugin::ConfigureLogger() {
  Publisher().InitializeLogger(
      {.appKey = Setting(LOG_AND_CRASH_APPKEY), .crashReporting = true, .crashErrorLog = true});
  Publisher().SetLoggerListener(std::make_shared<PublisherSDK::LoggerListener>());
  Publisher().AddCrashFilter(&CrashFilter);
}

void AlderonSDKPlugin::RemoveCrashFilter() { Publisher().RemoveCrashFilter(&CrashFilter); }

void AlderonSDKPlugin::Initialize() {
  Publisher().SetDebugMode(Const::DebugBuild);
  Publisher().Initialize(Bound([this](const Outcome& error) {
    const int code = error ? SDKConstants::STATUSCODE_ERROR : SDKConstants::STATUSCODE_SUCCESS;
    OnSDKEvent(SDKConstants::CALLBACKTYPE_Init, code, NewJsonObject());
  }));
}

void AlderonSDKPlugin::ShowWebview(const std::string& url) {
  Publisher().ShowWebView(url, [] { Log::Info("Webview CloseCallback"); });
}

void AlderonSDKPlugin::CloseWebview() { Publisher().CloseWebView(); }

void AlderonSDKPlugin::OpenWebBrowser(const std::string& url) { Publisher().OpenWebBrowser(url); }

void AlderonSDKPlugin::OpenContact() {
  Publisher().OpenContact([](const Outcome& error) {
    error ? Log::Info("OpenContact failed. error:{0}", error) : Log::Info("OpenContact succeeded.");
  });
}

void AlderonSDKPlugin::ShowAlertD(const std::string& title, const std::string& message) {
  Publisher().ShowAlert(title, message, nullptr);
}

void AlderonSDKPlugin::ShowAlertDialog(const std::string& title, const std::string& message,
                                       std::function<void()> callback) {
  Publisher().ShowAlert(title, message, [callback = std::move(callback)] {
    Log::Info("ButtonClick");
    if (callback) callback();
  });
}

void AlderonSDKPlugin::ShowToast(const std::string& message, PublisherSDK::ToastType type) {
  Publisher().ShowToast(message, type);
}

void AlderonSDKPlugin::SetGameUserData(int userLevel, const std::string& channelId, const std::string& characterId,
                                       const std::string& characterClassId) {
  Publisher().SetGameUserData({userLevel, channelId, characterId, characterClassId});
}

void AlderonSDKPlugin::TraceLevelUp(int userLevel, std::int64_t levelUpTime) {
  Publisher().TraceLevelUp(userLevel, levelUpTime);
}

std::string AlderonSDKPlugin::Setting(std::string_view key) {
  return Settings::GetText(Format("editions.Alderon.{0}", key));
}

PublisherSDK& AlderonSDKPlugin::Publisher() {
  if (!publisher_) throw NullReference("This platform has no publisher SDK");
  return *publisher_;
}

void AlderonSDKPlugin::SendMessageEvent(std::string_view type, int code, std::string_view message) {
  OnSDKEvent(type, code, SDKManager::GenSDKData(NewJsonObject({{"message", message}})));
}

PublisherSDK::Done AlderonSDKPlugin::Reporting(std::string_view type) {
  return Bound([this, type](const Outcome& error) {
    if (error) return SendMessageEvent(type, SDKConstants::STATUSCODE_FAILED, error->message);
    SendMessageEvent(type, SDKConstants::STATUSCODE_SUCCESS, "");
  });
}

}  // namespace quillmoor
