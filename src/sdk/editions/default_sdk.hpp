#pragma once

#include <string_view>

#include "sdk/editions/sdk_config.hpp"

namespace quillmoor {

/// The edition of no particular publisher, and the base of the others, which only change its fields.
///
/// Addresses and ids come from the package's settings, under "editions.default" or "editions.NAME":
/// "serverConfigUrls", "testServerConfigUrls" and, for the default, "crashReportAppId".
class DefaultSDK : public SDKConfig {
 public:
  DefaultSDK();

  void Init() override;
  virtual void AfterSDKInited() {}

  const std::vector<std::string>& GetServerConfigAPIUrls() const override { return gmUrls; }
  const std::string& GetDefaultChannelID() const override { return defaultChannelID; }
  const std::string& GetLanguage() const override { return language; }
  bool EnableMultiLanguage() const override { return enableMultiLanguage; }
  const std::vector<std::string>& GetAllowedLanguages() const override { return allowedLanguages; }
  bool UpdateMinimalZip() const override { return packageMinimalZipUpdateZip; }
  const std::string& GetSDKName() const override { return sdkName; }
  const std::optional<PluginTable>& GetPlugins() const override { return plugins; }
  SDKID GetSDKID() const override { return sdkID; }
  SDKLoginType GetLoginType() const override { return loginType; }
  const std::string& GetSDKPlugin() const override { return sdkPlugin; }

  // No edition works these two out at run time.
  void SetUpdateMinimalZip() {}
  void SetDefaultChannelID() {}

  /// On Android, asks the host for the package's version and logs it. Always true.
  static bool CheckDexPlayerSettingsInfo();

 protected:
  /// Takes the edition's addresses from the settings; a list that is not set stays as it is.
  void ReadUrls(std::string_view edition);

  std::optional<PluginTable> plugins;
  std::string sdkPlugin;
  std::string sdkName;
  SDKID sdkID = SDKID::Default;
  bool enableMultiLanguage = true;
  std::vector<std::string> allowedLanguages;
  std::string language = "zh-TW";
  std::vector<std::string> gmUrls;
  std::vector<std::string> testGMUrls;
  std::string defaultChannelID = "TEST0001";
  bool packageMinimalZipUpdateZip = false;
  SDKLoginType loginType = SDKLoginType::OriginalAccount;

 private:
  void SetLanguage() const;
};

}  // namespace quillmoor
