/*
 * Builds each publisher's edition by overwriting fields that the DefaultSDK constructor has
 * already filled, so whatever a constructor leaves alone keeps the default's value.
 */
#include "sdk/editions/editions.hpp"

#include "engine/host/platform.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/app_data.hpp"

namespace quillmoor {

AlderonSDK::AlderonSDK() {
  sdkName = "Alderon";
  sdkID = SDKID::AlderonAndroid;
  loginType = SDKLoginType::Guest | SDKLoginType::Facebook | SDKLoginType::Google;
  // The application data may be absent, so it is tested before its channel is read. The three
  // logins make 32768 + 4 + 2 = 32774; Apple's adds 32, giving 32806.
  if (!Platform::IsEditor() && GameConfig::appData && GameConfig::appData->channel == "alderon_appstore") {
    loginType |= SDKLoginType::AppleID;
  }
  language = "kr-KR";
  allowedLanguages = {language, "zh-CN"};
  enableMultiLanguage = false;
  sdkPlugin = "AlderonSDK";
  plugins = PluginTable{{sdkPlugin, ""}};
  ReadUrls(sdkName);
}

BirchelSDK::BirchelSDK() {
  sdkName = "Birchel";
  sdkID = SDKID::BirchelAndroid;
  loginType = SDKLoginType::SDK;
  language = "zh-CN";
  allowedLanguages = {language};
  enableMultiLanguage = false;
  ReadUrls(sdkName);
}

CedrinSDK::CedrinSDK() {
  sdkName = "Cedrin";
  sdkID = SDKID::CedrinAndroid;
  loginType = SDKLoginType::SDK;
  language = "zh-TW";
  allowedLanguages = {language};
  enableMultiLanguage = false;
  // An empty table, not nullopt as in Dornet: a plugin listed by the package is then an error
  // instead of being passed over.
  plugins = PluginTable();
}

DornetSDK::DornetSDK() {
  sdkName = "Dornet";
  sdkID = SDKID::DornetAndroid;
  loginType = SDKLoginType::Google | SDKLoginType::Facebook;
  language = "en-US";
  plugins = std::nullopt;
  ReadUrls(sdkName);
}

}  // namespace quillmoor
