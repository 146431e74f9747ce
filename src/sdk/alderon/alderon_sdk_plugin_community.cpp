// The community site: its pages, its floating widget and its own login.

#include "engine/core/format.hpp"
#include "sdk/alderon/alderon_sdk_plugin.hpp"
#include "sdk/alderon/nc_callback_listener.hpp"

namespace quillmoor {

// Each use of the community SDK in these methods passes through here, so on a platform without one
// they throw at once instead of dereferencing null. IsCommunityLoggedIn throws as well and does
// not answer false.
CommunitySDK& AlderonSDKPlugin::Community() {
  if (!community_) throw NullReference("This platform has no community SDK");
  return *community_;
}

// Read anew from the settings for both the widget's set-up and the login's, so the two present the
// same id and secret.
CommunitySDK::Client AlderonSDKPlugin::CommunityClient() {
  return {Setting("communityClientId"), Setting("communityClientSecret")};
}

void AlderonSDKPlugin::ConfigureCommunity() {
  // An id that does not parse becomes 0, so a bad setting does not stop the set-up at this point.
  Community().Initialize(TryParse<std::int64_t>(Setting("communityId")).value_or(0), CommunityClient());
  Community().ConfigureWidget({.staysWhenUnloaded = true,
                               .startsOnLeft = false,
                               .startHeightPercent = 20,
                               .screenshot = true,
                               .videoRecording = true});
  // The listener is fetched at each press and not captured, so it need not exist while the widget
  // is being configured.
  Community().SetScreenshotHandler([] { NCCallbackListener::GetInstance()->OnClickScreenShotButton(); });
}

void AlderonSDKPlugin::ExecuteHome() { Community().OpenHome(); }

void AlderonSDKPlugin::ExecuteArticlePost() { Community().OpenArticlePost(); }

void AlderonSDKPlugin::StartWidget() { Community().StartWidget(); }

void AlderonSDKPlugin::StopWidget() { Community().StopWidget(); }

void AlderonSDKPlugin::SyncGameUserId(const std::string& gameUserId) { Community().SyncGameUserId(gameUserId); }

// The argument is ignored, here and in StopRecord; recording takes no parameter.
void AlderonSDKPlugin::StartRecord(const std::string&) { Community().StartRecord(); }

void AlderonSDKPlugin::StopRecord(const std::string&) { Community().StopRecord(); }

void AlderonSDKPlugin::InitCommunityLogin() { Community().InitializeLogin(CommunityClient()); }

// The result goes to the listener, not out as an SDK event, so it is separate from the account
// login's callback.
void AlderonSDKPlugin::CommunityLogin() {
  Community().Login([](bool success) { NCCallbackListener::GetInstance()->OnLogin(success); });
}

void AlderonSDKPlugin::CommunityLogout() { Community().Logout(); }

bool AlderonSDKPlugin::IsCommunityLoggedIn() { return Community().IsLoggedIn(); }

// The profile is handed on as the JSON text that arrived, with no parsing on the way.
void AlderonSDKPlugin::RequestCommunityProfile() {
  Community().RequestProfile([](const std::string& json) { NCCallbackListener::GetInstance()->OnProfile(json); });
}

}  // namespace quillmoor
