/*
 * Supplies the base edition's values and start-up steps. The constructor fills in addresses,
 * plugins and languages, which a derived edition's constructor may then replace. Init runs later
 * on the finished object: it checks the package's record first and then settles the language,
 * publishing the result through GameConfig and the preferences.
 */
#include "sdk/editions/default_sdk.hpp"

#include <algorithm>

#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/log.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/yaml.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/application_helper.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kLanguageKey = "AppLang";
constexpr std::string_view kPlayerSettingsResource = "playerSettingsInfo";

bool IsListed(const std::string& language, const std::vector<std::string>& languages) {
  // The test for empty comes first, so an unset preference or an unknown system language is never
  // taken for a choice.
  return !language.empty() && std::ranges::find(languages, language) != languages.end();
}

/// Throws when the resource is missing or is not such a record.
PlayerSettingsInfo ReadPlayerSettings() {
  const AssetRef<TextAsset> resource = BuiltInResources::Load<TextAsset>(kPlayerSettingsResource);
  if (!resource) throw DataError(Format("The built-in resource {0} is missing", kPlayerSettingsResource));

  const DataNode record = ParseYaml(resource->Text(), std::string(kPlayerSettingsResource));
  // A key outside these four is refused, while one of the four that is absent only yields an empty
  // string below.
  record.AllowOnly({"bundleIdentifier", "bundleVersion", "bundleVersionCode", "shortBundleVersion"});
  const auto text = [&](std::string_view key) { return record[key].IsNone() ? std::string() : record[key].AsText(); };
  return {text("bundleIdentifier"), text("bundleVersion"), text("bundleVersionCode"), text("shortBundleVersion")};
}

}  // namespace

DefaultSDK::DefaultSDK()
    : plugins(PluginTable{{"Bugly", Settings::GetText("editions.default.crashReportAppId")}}),
      allowedLanguages(Const::allowedLanguages) {
  // Runs before a derived constructor's body, so an edition without addresses of its own keeps
  // these.
  ReadUrls("default");
}

// For "Birchel" the first key is "editions.Birchel.serverConfigUrls". The name is used as written,
// capital letter included.
void DefaultSDK::ReadUrls(std::string_view edition) {
  const auto read = [edition](std::string_view name, std::vector<std::string>& urls) {
    const std::string key = Format("editions.{0}.{1}", edition, name);
    if (Settings::Has(key)) urls = Settings::GetTexts(key);
  };
  read("serverConfigUrls", gmUrls);
  read("testServerConfigUrls", testGMUrls);
}

void DefaultSDK::Init() {
  // If this throws, the language is left unchosen and nothing is stored.
  ReadPlayerSettings();  // Only to prove that the package has them.
  SetLanguage();
}

void DefaultSDK::SetLanguage() const {
  // The user's choice is held against all the game's languages, not against this edition's.
  if (const std::string stored = Preferences::GetString(kLanguageKey); IsListed(stored, Const::allowedLanguages)) {
    GameConfig::language = stored;
  } else {
    if (enableMultiLanguage) {
      const std::string system = LanguageHelper::GetSystemLanguageCode().value_or("");
      // Where the system's language is unknown, the empty string fails the test and the edition's
      // own language is used, "en-US" for Dornet.
      GameConfig::language = IsListed(system, allowedLanguages) ? system : language;
    }
    // Stored even though the user chose nothing. If the game has that language, the next start
    // takes the first branch, and a later change of the system's language has no effect.
    Preferences::SetString(kLanguageKey, GameConfig::language);
  }
  // Done on both paths, so GameConfig reflects the edition even when the language came from the
  // preferences.
  GameConfig::enableMultiLanguage = enableMultiLanguage;
  GameConfig::allowedLanguages = allowedLanguages;
}

bool DefaultSDK::CheckDexPlayerSettingsInfo() {
  if (!Platform::IsAndroid()) return true;
  const auto versionCode = SDKManager::CallSDK("getBundleVersionCode", "");
  // Called without using the reply; only the version code is logged.
  SDKManager::CallSDK("getBundleVersion", "");
  Log::Info("===>>> CheckDexPlayerSettingsInfo bundleVersionCode:{0}", versionCode);
  return true;
}

}  // namespace quillmoor
