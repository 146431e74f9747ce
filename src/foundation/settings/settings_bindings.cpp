/*
 * Makes the settings, the configuration, the constants and the HUD texts available to scripts.
 * Each block registers one table, class or enum and pairs the name that scripts use with a C++
 * member. That name is a separate string, so renaming a C++ member need not change it, while
 * changing the string breaks the scripts that use it. Constant is given a value and Field an
 * address; Property goes through functions, for members that need a conversion or a call.
 * GetPlugins and SetPlugins are such a pair and hold the conversion for GameConfig's plugins.
 */
#include "engine/script/binding.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_settings.hpp"
#include "framework/app_data.hpp"
#include "sdk/editions/sdk_config.hpp"

namespace quillmoor {
namespace {

using GameConsts::HUDText;
using TextMap = std::map<std::string, std::string>;

// Keeps "no plugins set" apart from "an empty set": the first gives nullopt, the second an empty
// map. The result is a copy built entry by entry, so changing it does not touch
// GameConfig::plugins; the changed map has to be assigned back through SetPlugins.
std::optional<TextMap> GetPlugins() {
  if (!GameConfig::plugins) return std::nullopt;
  return TextMap(GameConfig::plugins->begin(), GameConfig::plugins->end());
}

// Replaces the whole set rather than merging: with a and b present, assigning a map that holds
// just c leaves c alone.
void SetPlugins(const std::optional<TextMap>& plugins) {
  // Clearing first is what makes nullopt remove the plugins. An empty map still reaches the
  // emplace below and leaves a set that is present but has no entries.
  GameConfig::plugins.reset();
  if (plugins) GameConfig::plugins.emplace(plugins->begin(), plugins->end());
}

}  // namespace

// VeryHigh is listed for completeness of the levels, but a script that passes it to SetQuality
// changes nothing: 3 lies above High, and the call returns without a sign of it.
SCRIPT_TABLE(GameQuality) {
  type.Constant("Low", GameQuality::Low)
      .Constant("Med", GameQuality::Med)
      .Constant("High", GameQuality::High)
      .Constant("VeryHigh", GameQuality::VeryHigh);
}

// Scripts get both the setters and the bare fields, and the two do not mix well. If a script
// assigns false to enableMusic and then calls SetMusic(false), Change finds the field already
// equal, so nothing is stored and no event is raised. Scripts should therefore read the fields and
// change stored preferences through the setters. playFX and fxUsePool have no setter, so for them
// the field is the way in. A preference added to GameSettings needs its setter, key and field
// listed here before scripts can reach it.
SCRIPT_TABLE(GameSettings) {
  type.Function("Init", &GameSettings::Init)
      .Function("MakeKey", &GameSettings::MakeKey)
      .Function("SetMusic", &GameSettings::SetMusic)
      .Function("SetSound", &GameSettings::SetSound)
      .Function("SetVoice", &GameSettings::SetVoice)
      .Function("SetMusicFactor", &GameSettings::SetMusicFactor)
      .Function("SetSoundFactor", &GameSettings::SetSoundFactor)
      .Function("SetVoiceFactor", &GameSettings::SetVoiceFactor)
      .Function("SetJoystickMode", &GameSettings::SetJoystickMode)
      .Function("SetQuality", &GameSettings::SetQuality)
      .Function("SetHighFrameRate", &GameSettings::SetHighFrameRate)
      .Function("SetMapIndicator", &GameSettings::SetMapIndicator)
      .Function("SetFriendSkillFxEnabled", &GameSettings::SetFriendSkillFxEnabled)
      .Function("SetIgnoreLowFPSTip", &GameSettings::SetIgnoreLowFPSTip)
      .Constant("VERSION", GameSettings::VERSION)
      .Constant("MUSIC_KEY", GameSettings::MUSIC_KEY)
      .Constant("SOUND_KEY", GameSettings::SOUND_KEY)
      .Constant("VOICE_KEY", GameSettings::VOICE_KEY)
      .Constant("SOUND_FACTOR", GameSettings::SOUND_FACTOR)
      .Constant("MUSIC_FACTOR", GameSettings::MUSIC_FACTOR)
      .Constant("VOICE_FACTOR", GameSettings::VOICE_FACTOR)
      .Constant("JOYSTICK_KEY", GameSettings::JOYSTICK_KEY)
      .Constant("QUALITY_KEY", GameSettings::QUALITY_KEY)
      .Constant("HIGH_FRAME_RATE", GameSettings::HIGH_FRAME_RATE)
      .Constant("MAP_INDICATOR_KEY", GameSettings::MAP_INDICATOR_KEY)
      .Constant("IGNORE_LOW_FPS_TIP", GameSettings::IGNORE_LOW_FPS_TIP)
      .Constant("FRIEND_SKILL_FX", GameSettings::FRIEND_SKILL_FX)
      .Field("enableMusic", &GameSettings::enableMusic)
      .Field("enableSound", &GameSettings::enableSound)
      .Field("enableVoice", &GameSettings::enableVoice)
      .Field("soundFactor", &GameSettings::soundFactor)
      .Field("musicFactor", &GameSettings::musicFactor)
      .Field("voiceFactor", &GameSettings::voiceFactor)
      .Field("joystickMode", &GameSettings::joystickMode)
      .Field("quality", &GameSettings::quality)
      .Field("highFrameRateEnabled", &GameSettings::highFrameRateEnabled)
      .Field("mapIndicator", &GameSettings::mapIndicator)
      .Field("ignoreLowFPSTip", &GameSettings::ignoreLowFPSTip)
      .Field("friendSkillFxEnabled", &GameSettings::friendSkillFxEnabled)
      .Field("playFX", &GameSettings::playFX)
      .Field("fxUsePool", &GameSettings::fxUsePool);
}

SCRIPT_CLASS(GameVersionConfig) {
  type.Field("main", &GameVersionConfig::main).Field("full", &GameVersionConfig::full);
}

// deviceID is registered with a single function and no setter. internalGMUrl is a function in C++,
// so two lambdas let scripts use it like a plain value: one returns a copy of the text, the other
// moves the new text into place. plugins takes the pair above because its container is converted
// to and from a TextMap.
SCRIPT_TABLE(GameConfig) {
  type.Function("Load", &GameConfig::Load)
      .Function("ReadConfig", &GameConfig::ReadConfig)
      .Property("deviceID", &GameConfig::deviceID)
      .Property(
          "internalGMUrl", [] { return GameConfig::internalGMUrl(); },
          [](std::string url) { GameConfig::internalGMUrl() = std::move(url); })
      .Field("enableInternalGM", &GameConfig::enableInternalGM)
      .Field("language", &GameConfig::language)
      .Field("defaultChannelID", &GameConfig::defaultChannelID)
      .Field("channelID", &GameConfig::channelID)
      .Field("sdkID", &GameConfig::sdkID)
      .Field("loginType", &GameConfig::loginType)
      .Field("gameVersion", &GameConfig::gameVersion)
      .Field("luaConfig", &GameConfig::luaConfig)
      .Field("enableMultiLanguage", &GameConfig::enableMultiLanguage)
      .Field("allowedLanguages", &GameConfig::allowedLanguages)
      .Field("appData", &GameConfig::appData)
      .Field("sdkCfg", &GameConfig::sdkCfg)
      .Property("plugins", &GetPlugins, &SetPlugins);
}

SCRIPT_ENUM(PackageSizeMode);

SCRIPT_CLASS(PlayerSettingsInfo) {
  type.Field("bundleIdentifier", &PlayerSettingsInfo::bundleIdentifier)
      .Field("bundleVersion", &PlayerSettingsInfo::bundleVersion)
      .Field("bundleVersionCode", &PlayerSettingsInfo::bundleVersionCode)
      .Field("shortBundleVersion", &PlayerSettingsInfo::shortBundleVersion);
}

// The split between Constant and Field matters here: a member listed as Constant passes its value
// at registration, while one listed as Field passes its address. The getter of iosChannelsToAppIDs
// returns the map by value, so adding an entry to the result leaves the original as it was; a
// script has to assign the complete map, which then replaces the old one.
SCRIPT_TABLE(Const) {
  type.Constant("GameFrameRate", Const::GameFrameRate)
      .Constant("NetworkSyncFPS", Const::NetworkSyncFPS)
      .Constant("IsEditorMode", Const::IsEditorMode)
      .Constant("IsPrefabMode", Const::IsPrefabMode)
      .Constant("IsEditorAndPrefabMode", Const::IsEditorAndPrefabMode)
      .Constant("logLevel", Const::logLevel)
      .Constant("PlatformName", Const::PlatformName)
      .Constant("SystemLang", Const::SystemLang)
      .Constant("ShowGameLogo", Const::ShowGameLogo)
      .Constant("BanshuNotice", Const::BanshuNotice)
      .Constant("BanshuNoticeShowSeconds", Const::BanshuNoticeShowSeconds)
      .Constant("EnableAssetsUpdating", Const::EnableAssetsUpdating)
      .Constant("UpdateBackgroundVideo", Const::UpdateBackgroundVideo)
      .Constant("UpdateVersionFile", Const::UpdateVersionFile)
      .Constant("updateFileListName", Const::updateFileListName)
      .Constant("assetsZipName", Const::assetsZipName)
      .Constant("assetsZipInfoFileName", Const::assetsZipInfoFileName)
      .Field("serverConfig", &Const::serverConfig)
      .Field("packageSizeMode", &Const::packageSizeMode)
      .Field("ManualPermission", &Const::ManualPermission)
      .Field("DownloadResumable", &Const::DownloadResumable)
      .Field("UseAssetBundleManifestEx", &Const::UseAssetBundleManifestEx)
      .Field("UseABSystemBuild", &Const::UseABSystemBuild)
      .Field("UserDeviceID", &Const::UserDeviceID)
      .Field("allowedLanguages", &Const::allowedLanguages)
      .Field("DebugPerformance", &Const::DebugPerformance)
      .Field("LogType", &Const::LogType)
      .Field("DebugBuild", &Const::DebugBuild)
      .Field("ShowDebugConsoleAtLaunch", &Const::ShowDebugConsoleAtLaunch)
      .Field("playerSettingsInfo", &Const::playerSettingsInfo)
      .Field("SharePlatformName", &Const::SharePlatformName)
      .Field("BattleFrameRate", &Const::BattleFrameRate)
      .Field("NoBattleFrameRate", &Const::NoBattleFrameRate)
      .Field("EnableViewFrameRate", &Const::EnableViewFrameRate)
      .Field("ShowFPS", &Const::ShowFPS)
      .Field("packageMinimalZipUpdateZip", &Const::packageMinimalZipUpdateZip)
      .Property(
          "iosChannelsToAppIDs", [] { return Const::iosChannelsToAppIDs(); },
          [](TextMap appIDs) { Const::iosChannelsToAppIDs() = std::move(appIDs); });
}

// Scripts see this table under the dotted name, while the members are reached through the
// using-declaration for HUDText near the top. The texts are bound by address, as Field, not as
// constants.
SCRIPT_TABLE(GameConsts.HUDText) {
  type.Field("PROTECT", &HUDText::PROTECT)
      .Field("CRIT", &HUDText::CRIT)
      .Field("BLOCK", &HUDText::BLOCK)
      .Field("IMMUNE", &HUDText::IMMUNE)
      .Field("BREAK_ATK", &HUDText::BREAK_ATK)
      .Field("BACK_ATK", &HUDText::BACK_ATK)
      .Field("BREAK_TP", &HUDText::BREAK_TP)
      .Field("PARRY", &HUDText::PARRY)
      .Field("INVINCIBLE_RESIST", &HUDText::INVINCIBLE_RESIST)
      .Field("HIT_BLOOD", &HUDText::HIT_BLOOD)
      .Field("REC_SP_ON_KILL", &HUDText::REC_SP_ON_KILL)
      .Field("REC_HP_ON_DAM", &HUDText::REC_HP_ON_DAM)
      .Field("REC_HP_ON_BLO", &HUDText::REC_HP_ON_BLO)
      .Field("REC_SP_ON_DAM", &HUDText::REC_SP_ON_DAM)
      .Field("REC_SP_ON_BLO", &HUDText::REC_SP_ON_BLO)
      .Field("REC_SP_COMMON", &HUDText::REC_SP_COMMON)
      .Field("REC_TP_COMMON", &HUDText::REC_TP_COMMON);
}

}  // namespace quillmoor
