// Push registration, and what the publisher's server sends unasked.

#include "engine/core/log.hpp"
#include "engine/host/preferences.hpp"
#include "sdk/alderon/alderon_sdk_plugin.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {
namespace {

using PushSettings = PublisherSDK::PushSettings;

// The spelling is part of the stored key. Correcting it would hide the flag on devices that have
// it, and they would register again at their next login.
constexpr std::string_view kPushRegisteredKey = "AlderonSDK_PUSH_REGISTERD";

// Shared by registering and querying. A failure takes two lines, or three when the error carries a
// deeper cause from one of the publisher's modules.
void LogPushOutcome(std::string_view operation, const PublisherSDK::Outcome& error) {
  if (!error) return Log::Info("{0} succeeded.", operation);

  Log::Info("{0} failed. error is {1}", operation, error);
  Log::Info("code:{0}, message:{1}", error->code, error->message);
  if (const auto& cause = error->moduleError) {
    Log::Info("moduleErrorCode:{0}, moduleErrorMessage:{1}", cause->code, cause->message);
  }
}

// The three types exclude one another, so a message gives one line at most, and one of another
// type passes without a trace.
void LogObserverMessage(const PublisherSDK::ObserverMessage& observed) {
  const auto& [type, code, message] = observed;
  if (type == "launching") Log::Info("LAUNCHING code: {0}  and message: {1}", code, message);
  if (type == "heartbeat") Log::Info("HEARTBEAT code: {0} ", code);
  if (type == "network") Log::Info("NETWORK code: {0}  and message: {1}", code, message);
}

}  // namespace

void AlderonSDKPlugin::RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight) {
  const PushSettings settings{pushEnabled, adAgreement, adAgreementNight};
  // The settings are copied into the callback because the answer brings only an error; the event
  // then repeats what was asked for, not what the server holds. QueryPush is the call that reports
  // the latter.
  const auto report = Bound([this, settings](const Outcome& error) {
    LogPushOutcome("RegisterPush", error);
    SendPushEvent(REGISTER_PUSH, settings, error);
  });
  Publisher().RegisterPush(settings, report);
}

// Runs after each login but registers, with all three consents on, only until one attempt has
// succeeded. The flag belongs to the device's preferences and not to an account, so a second user
// on the same device does not trigger it again.
void AlderonSDKPlugin::RegisterPushOnce() {
  if (Preferences::GetInt(kPushRegisteredKey) > 0) return;
  Publisher().RegisterPush({true, true, true}, [](const Outcome& error) {
    LogPushOutcome("RegisterPush", error);
    // Set on success alone: after a failure the flag stays as it was, and the next login tries
    // again.
    if (!error) Preferences::SetInt(kPushRegisteredKey, 1);
  });
}

void AlderonSDKPlugin::QueryPush() {
  Publisher().QueryPush(Bound([this](const PushSettings& settings, const Outcome& error) {
    LogPushOutcome("QueryPush", error);
    SendPushEvent(QUERY_PUSH, settings, error);
  }));
}

void AlderonSDKPlugin::SendPushEvent(std::string_view type, const PushSettings& settings, const Outcome& error) {
  // A failed call sends an empty object, since the settings beside an error need not mean
  // anything. Listeners must check the status before reading the three fields.
  if (error) return OnSDKEvent(type, SDKConstants::STATUSCODE_FAILED, NewJsonObject());
  OnSDKEvent(type, SDKConstants::STATUSCODE_SUCCESS,
             SDKManager::GenSDKData({{"pushEnabled", settings.pushEnabled},
                                     {"adAgreement", settings.adAgreement},
                                     {"adAgreementNight", settings.adAgreementNight}}));
}

void AlderonSDKPlugin::ListenToServer() {
  // Added after every login, whether or not the SDK still has them from an earlier one.
  Publisher().AddServerPushHandler(Bound([this](const PublisherSDK::ServerPush& push) { OnServerPush(push); }));
  // A plain function will do here, as logging needs nothing from the plugin, while the handler
  // above has to reach OnServerPush.
  Publisher().AddObserver(&LogObserverMessage);
}

// Turns the two kinds of kickout into a logout event and drops other pushes. A "transferKickout"
// arrives as a successful Logout with {"type": "transferKickout", "data": ...}, so game code can
// leave the session as it does after an ordinary logout and still read the reason from "type".
void AlderonSDKPlugin::OnServerPush(const PublisherSDK::ServerPush& push) {
  if (push.type != "appKickout" && push.type != "transferKickout") return;
  OnSDKEvent(SDKConstants::CALLBACKTYPE_Logout, SDKConstants::STATUSCODE_SUCCESS,
             SDKManager::GenSDKData(NewJsonObject({{"type", push.type}, {"data", push.data}})));
}

void AlderonSDKPlugin::RemoveServerPushHandler() { Publisher().RemoveServerPushHandlers(); }

void AlderonSDKPlugin::RemoveObserver() { Publisher().RemoveObservers(); }

}  // namespace quillmoor
