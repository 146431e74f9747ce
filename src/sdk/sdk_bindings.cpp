/*
 * Publishes the SDK side of the game to the scripts as tables, classes and one enum. The blocks
 * pair a script-visible name with a C++ member and hold no logic of their own. Scripts find
 * members by these strings, so a C++ member can be renamed as long as its string stays, while a
 * changed string breaks the scripts that use it without a compile error. A script can register a
 * callback in SDKManager, call CallSDK, and compare the answer's code with the values in
 * SDKConstants.
 */
#include "engine/script/binding.hpp"
#include "sdk/data_track_helper.hpp"
#include "sdk/editions/sdk_config.hpp"
#include "sdk/platform/game_center_manager.hpp"
#include "sdk/platform/push_notification_manager.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {

// RegisterCallbackFunction and InitCallbackFunction end in the same registration; the second also
// logs. Callback delivers an answer text to the callback registered under a name, so a script can
// feed in an answer itself. CleanDelegates also removes the callbacks that Init set up for log,
// crashLog and logout.
SCRIPT_TABLE(SDKManager) {
  // Fields are bound by address, so a script sees the current initRawData, which the init answer
  // fills. A function pointer carries no default arguments, so the binding sees all three
  // parameters of CallSDK, though C++ callers may leave out the callback. Giving one of these
  // functions an overload makes its plain address ambiguous; it then needs Overload, as in
  // DataTrackHelper.
  type.Field("SDK_JAVA_CLASS", &SDKManager::SDK_JAVA_CLASS)
      .Field("initRawData", &SDKManager::initRawData)
      .Constant("RECEIVER_NAME", SDKManager::RECEIVER_NAME)
      .Function("CallSDK", &SDKManager::CallSDK)
      .Function("Init", &SDKManager::Init)
      .Function("OnGameEnd", &SDKManager::OnGameEnd)
      .Function("CleanDelegates", &SDKManager::CleanDelegates)
      .Function("InitCallbackFunction", &SDKManager::InitCallbackFunction)
      .Function("RegisterCallbackFunction", &SDKManager::RegisterCallbackFunction)
      .Function("HasSDKPlugin", &SDKManager::HasSDKPlugin)
      .Function("Callback", &SDKManager::Callback);
}

// Both sides compare an answer's code and callbackType with the same values this way. A constant
// added to SDKConstants reaches the scripts only when it is added here as well.
SCRIPT_TABLE(SDKConstants) {
  type.Constant("CALLBACKTYPE_LOG", SDKConstants::CALLBACKTYPE_LOG)
      .Constant("CALLBACKTYPE_CRASHLOG", SDKConstants::CALLBACKTYPE_CRASHLOG)
      .Constant("CALLBACKTYPE_Init", SDKConstants::CALLBACKTYPE_Init)
      .Constant("CALLBACKTYPE_Login", SDKConstants::CALLBACKTYPE_Login)
      .Constant("CALLBACKTYPE_Logout", SDKConstants::CALLBACKTYPE_Logout)
      .Constant("CALLBACKTYPE_Exit", SDKConstants::CALLBACKTYPE_Exit)
      .Constant("CALLBACKTYPE_Uninit", SDKConstants::CALLBACKTYPE_Uninit)
      .Constant("CALLBACKDATA_TYPE", SDKConstants::CALLBACKDATA_TYPE)
      .Constant("CALLBACKDATA_CODE", SDKConstants::CALLBACKDATA_CODE)
      .Constant("CALLBACKDATA_DATA", SDKConstants::CALLBACKDATA_DATA)
      .Constant("STATUSCODE_SUCCESS", SDKConstants::STATUSCODE_SUCCESS)
      .Constant("STATUSCODE_FAILED", SDKConstants::STATUSCODE_FAILED)
      .Constant("STATUSCODE_CANCEL", SDKConstants::STATUSCODE_CANCEL)
      .Constant("STATUSCODE_NOT_HANDLED", SDKConstants::STATUSCODE_NOT_HANDLED)
      .Constant("STATUSCODE_ERROR", SDKConstants::STATUSCODE_ERROR);
}

SCRIPT_ENUM(SDKLoginType);

// The scripts reach the edition through GameConfig.sdkCfg.
SCRIPT_CLASS(SDKConfig) {
  // The type name is set by hand, so scripts that name the type depend on this string and not on
  // the C++ class name. GetSDKPlugin gives the name by which SDKManager finds its plugin; an empty
  // one sends calls down the host route.
  type.Name("QuillmoorSDKConfig.SDKConfig")
      .Function("GetServerConfigAPIUrls", &SDKConfig::GetServerConfigAPIUrls)
      .Function("GetDefaultChannelID", &SDKConfig::GetDefaultChannelID)
      .Function("GetLanguage", &SDKConfig::GetLanguage)
      .Function("EnableMultiLanguage", &SDKConfig::EnableMultiLanguage)
      .Function("GetAllowedLanguages", &SDKConfig::GetAllowedLanguages)
      .Function("UpdateMinimalZip", &SDKConfig::UpdateMinimalZip)
      .Function("GetSDKName", &SDKConfig::GetSDKName)
      .Function("GetSDKID", &SDKConfig::GetSDKID)
      .Function("GetLoginType", &SDKConfig::GetLoginType)
      .Function("GetSDKPlugin", &SDKConfig::GetSDKPlugin);
}

SCRIPT_TABLE(DataTrackHelper) {
  using Track = DataTrackHelper;
  using Text = Track::Text;
  // Overloaded names are bound once per signature, with Overload picking the C++ function. Pay
  // takes three or five arguments and Bonus two or four, so these differ in count; the two forms
  // of Event with two arguments differ only in the second, a text or a set of attributes. The
  // types must match the C++ declaration, or the line does not compile.
  type.Function("CreateAcount", &Track::CreateAcount)
      .Function("StartLevel", &Track::StartLevel)
      .Function("FinishLevel", &Track::FinishLevel)
      .Function("FailLevel", &Track::FailLevel)
      .Function("SetUserLevel", &Track::SetUserLevel)
      .Function("Pay", Overload<double, int, double>(&Track::Pay))
      .Function("Pay", Overload<double, int, Text, int, double>(&Track::Pay))
      .Function("Buy", &Track::Buy)
      .Function("Use", &Track::Use)
      .Function("Bonus", Overload<double, int>(&Track::Bonus))
      .Function("Bonus", Overload<Text, int, double, int>(&Track::Bonus))
      .Function("OnPlayerInit", &Track::OnPlayerInit)
      .Function("ProfileSignIn", Overload<Text>(&Track::ProfileSignIn))
      .Function("ProfileSignIn", Overload<Text, Text>(&Track::ProfileSignIn))
      .Function("ProfileSignOff", &Track::ProfileSignOff)
      .Function("Event", Overload<Text>(&Track::Event))
      .Function("Event", Overload<Text, Text>(&Track::Event))
      .Function("Event", Overload<Text, const Track::Attributes&>(&Track::Event))
      .Function("EventBegin", Overload<Text>(&Track::EventBegin))
      .Function("EventBegin", Overload<Text, Text>(&Track::EventBegin))
      .Function("EventEnd", Overload<Text>(&Track::EventEnd))
      .Function("EventEnd", Overload<Text, Text>(&Track::EventEnd))
      .Function("EventBeginWithPrimarykeyAndAttributes", &Track::EventBeginWithPrimarykeyAndAttributes)
      .Function("EventEndWithPrimarykey", &Track::EventEndWithPrimarykey)
      .Function("PageBegin", &Track::PageBegin)
      .Function("PageEnd", &Track::PageEnd)
      .Function("EventWithArgs", &Track::EventWithArgs)
      .Function("EventBeginWithKeyAndArgs", &Track::EventBeginWithKeyAndArgs)
      .Function("EventEndWithKey", &Track::EventEndWithKey);
}

SCRIPT_CLASS(PushNotificationManager) {
  type.Function("SendNotificatoin", &PushNotificationManager::SendNotificatoin)
      .Function("SendRepeatNotificatoin", &PushNotificationManager::SendRepeatNotificatoin)
      .Function("CancelAllNotifications", &PushNotificationManager::CancelAllNotifications)
      .Function("CancelNotification", &PushNotificationManager::CancelNotification)
      .Function("SetMainActivityClassName", &PushNotificationManager::SetMainActivityClassName)
      .Function("SetNotifyIconSmall", &PushNotificationManager::SetNotifyIconSmall)
      .Function("AddLocalNotificatoin", &PushNotificationManager::AddLocalNotificatoin)
      .Function("ClearLocalNotificatoins", &PushNotificationManager::ClearLocalNotificatoins)
      .Function("RegisterNotificationMessages", &PushNotificationManager::RegisterNotificationMessages);
}

SCRIPT_CLASS(GameCenterManager) {
  type.Function("Authenticate", &GameCenterManager::Authenticate)
      .Function("ReportProgress", &GameCenterManager::ReportProgress)
      .Function("ShowAchievements", &GameCenterManager::ShowAchievements)
      .Function("ReportScore", &GameCenterManager::ReportScore)
      .Function("HandleScoreReported", &GameCenterManager::HandleScoreReported)
      .Function("ShowLeaderboard", &GameCenterManager::ShowLeaderboard);
}

SCRIPT_CLASS(LocalUser) {
  // Scripts can read these but not assign them, so the user's state changes only on the C++ side.
  type.ReadOnlyField("authenticated", &LocalUser::authenticated)
      .ReadOnlyField("userName", &LocalUser::userName)
      .ReadOnlyField("id", &LocalUser::id)
      .ReadOnlyField("underage", &LocalUser::underage)
      .ReadOnlyField("friends", &LocalUser::friends);
}

}  // namespace quillmoor
