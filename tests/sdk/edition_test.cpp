/*
 * Checks the configuration that SDKConfigFactory makes for each edition name, and how its Init
 * settles the language. Describe flattens a configuration into one line of text, so a single
 * comparison covers ids, login type, languages, addresses and plugins. The language tests run Init
 * against player settings from an installed package and read the result back from GameConfig and
 * Preferences. Both the settings and the app data are global inputs, so each test sets them before
 * it creates a configuration.
 */
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/app_data.hpp"
#include "sdk/editions/sdk_config_factory.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EditionTest : public WorldTest {
 protected:
  // No app data, as a new process has none, whatever channel an earlier test in this one gave.
  EditionTest() { GameConfig::appData = nullptr; }

  // Tells a missing plugin list from an empty one: a missing one ends the text with "without
  // plugins", while an empty one adds nothing, as for Cedrin.
  static std::string Describe(std::string_view edition) {
    const auto config = SDKConfigFactory::CreateSDKConfig(edition);
    std::string text = Format("'{0}' id {1} login {2} {3} of", config->GetSDKName(), ToUnderlying(config->GetSDKID()),
                              ToUnderlying(config->GetLoginType()), config->GetLanguage());
    for (const std::string& language : config->GetAllowedLanguages()) text += ' ' + language;
    for (const std::string& url : config->GetServerConfigAPIUrls()) text += " at " + url;
    if (!config->GetPlugins()) return text + " without plugins";
    for (const auto& [name, parameter] : *config->GetPlugins()) text += Format(" {0}({1})", name, parameter);
    return text + (config->GetSDKPlugin().empty() ? "" : " through " + config->GetSDKPlugin());
  }

  static void InstallPlayerSettings(std::string yaml) {
    InstallPackage({{"resources/playerSettingsInfo.txt", std::move(yaml)}});
  }
};

TEST_F(EditionTest, EachEditionIsCreatedByNameWithItsAddressesFromTheSettings) {
  // Each edition gets the first letter of its name as its address, and the case tells "default"
  // (d) from "Dornet" (D). Cedrin is left out on purpose to show that it falls back to d.
  for (const std::string edition : {"default", "Dornet", "Alderon", "Birchel"}) {
    Settings::Set("editions." + edition + ".serverConfigUrls", edition.substr(0, 1));
  }
  Settings::Set("editions.default.crashReportAppId", "c0ffee");

  EXPECT_EQ(Describe("Dornet"), "'Dornet' id 13 login 6 en-US of zh-CN zh-TW en-US kr-KR at D without plugins");
  EXPECT_EQ(Describe("Alderon"),
            "'Alderon' id 17 login 32774 kr-KR of kr-KR zh-CN at A AlderonSDK() through AlderonSDK");
  EXPECT_EQ(Describe("Cedrin"), "'Cedrin' id 15 login 1 zh-TW of zh-TW at d");
  EXPECT_EQ(Describe("Birchel"), "'Birchel' id 11 login 1 zh-CN of zh-CN at B Bugly(c0ffee)");

  // An empty and an unknown name both give the default configuration, and each logs its own error.
  for (const char* name : {"", "Nowhere"}) {
    EXPECT_EQ(Describe(name), "'' id 0 login 0 zh-TW of zh-CN zh-TW en-US kr-KR at d Bugly(c0ffee)");
  }
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("empty sdkName"), HasSubstr("did not find sdk(Nowhere)")));
}

TEST_F(EditionTest, TheAppStoreChannelAddsAppleIDOutsideTheEditor) {
  GameConfig::appData = std::make_shared<AppData>();
  GameConfig::appData->channel = "alderon_appstore";
  // 32806 is 32774 + 32, one more login bit. Describe creates a new configuration each time, so
  // the changed platform below takes effect.
  EXPECT_THAT(Describe("Alderon"), HasSubstr("login 32806"));
  Platform::SetKind(PlatformKind::MacOSEditor);
  EXPECT_THAT(Describe("Alderon"), HasSubstr("login 32774"));
}

TEST_F(EditionTest, TheLanguageIsTheUsersThenTheDevicesThenTheEditions) {
  struct Case {
    const char* edition;
    const char* stored;
    const char* locale;
    const char* chosen;
  };
  InstallPlayerSettings("bundleVersion: 1.0.0");
  // In turn: a stored language wins, even one outside the edition's list; the unknown xx-XX is
  // passed over for the device's zh_TW; ko_KR becomes kr-KR; fi_FI has no match, so Dornet's own
  // en-US is used; and Cedrin, with a single language, ignores the device and keeps the value
  // already in GameConfig.
  for (const Case& c : {Case{"Cedrin", "en-US", "zh_TW", "en-US"}, Case{"Dornet", "xx-XX", "zh_TW", "zh-TW"},
                        Case{"Dornet", "", "ko_KR", "kr-KR"}, Case{"Dornet", "", "fi_FI", "en-US"},
                        Case{"Cedrin", "", "zh_TW", "from app.dat"}}) {
    // Init overwrites this, so it is set again for each case.
    GameConfig::language = "from app.dat";
    Preferences::SetString("AppLang", c.stored);
    Settings::Set("device.locale", c.locale);

    const auto config = SDKConfigFactory::CreateSDKConfig(c.edition);
    config->Init();
    EXPECT_EQ(GameConfig::language, c.chosen);
    EXPECT_EQ(Preferences::GetString("AppLang"), c.chosen);
    EXPECT_EQ(GameConfig::enableMultiLanguage, c.edition == std::string("Dornet"));
    EXPECT_EQ(GameConfig::allowedLanguages, config->GetAllowedLanguages());
  }
}

TEST_F(EditionTest, MissingOrUnreadablePlayerSettingsEndStartUp) {
  EXPECT_THROW(SDKConfigFactory::CreateSDKConfig("Dornet")->Init(), DataError);
  // This is readable YAML, but a list where a record is needed, so it fails just as the missing
  // file does.
  InstallPlayerSettings("[no, record]");
  EXPECT_THROW(SDKConfigFactory::CreateSDKConfig("Dornet")->Init(), DataError);
}

}  // namespace
}  // namespace quillmoor
