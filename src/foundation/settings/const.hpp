#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class JsonObject;
}

namespace quillmoor {

/// How much of the content came with the installed package.
enum class PackageSizeMode { Full = 1, Minimal, OBB };
ENGINE_ENUM(PackageSizeMode, Full, Minimal, OBB)

/// The identity of this build, for the scripts.
struct PlayerSettingsInfo {
  std::string bundleIdentifier;
  std::string bundleVersion;
  std::string bundleVersionCode;
  std::string shortBundleVersion;
};

/// Build and debug switches. Scripts may change those that are not constant; nothing here is stored.
struct Const {
  static constexpr int GameFrameRate = 45;
  static constexpr float NetworkSyncFPS = 10.0f;
  static constexpr bool IsEditorMode = false;
  static constexpr bool IsPrefabMode = true;
  static constexpr bool IsEditorAndPrefabMode = false;
  static constexpr LogLevel logLevel = LogLevel::Log;
  static constexpr char PlatformName[] = "android";
  static constexpr char SystemLang[] = "zh-CN";
  static constexpr bool ShowGameLogo = true;
  static constexpr bool BanshuNotice = true;
  static constexpr float BanshuNoticeShowSeconds = 1.0f;

  // The update sequence.
  static constexpr bool EnableAssetsUpdating = true;
  static constexpr bool UpdateBackgroundVideo = false;
  static constexpr char UpdateVersionFile[] = "version.xml";
  static constexpr char updateFileListName[] = "filelist.txt";
  static constexpr char assetsZipName[] = "assets.zip";
  static constexpr char assetsZipInfoFileName[] = "assetszipinfo.txt";
  static inline std::shared_ptr<JsonObject> serverConfig;  ///< Null until the server has answered.
  static inline PackageSizeMode packageSizeMode = PackageSizeMode::Full;
  static inline bool ManualPermission = true;   ///< The launcher checks permissions before it goes on.
  static inline bool DownloadResumable = true;  ///< Each plain download runs on a thread of its own.

  static inline bool UseAssetBundleManifestEx = false;  ///< Bundle dependencies come from the extended manifest.
  static inline bool UseABSystemBuild = true;
  static inline std::string UserDeviceID;  ///< The publisher's id for this device, or else the engine's.
  /// The languages that an edition may use. "kr-KR" is the tag under which the Korean content is published.
  static inline std::vector<std::string> allowedLanguages = {"zh-CN", "zh-TW", "en-US", "kr-KR"};

  // Debugging.
  static inline bool DebugPerformance = false;       ///< Quietens logging and the statistics labels for measuring.
  static inline LogLevel LogType = LogLevel::Error;  ///< The log filter that start-up applies.
  static inline bool DebugBuild = false;             ///< The debug mode of the publisher's SDK.
  static inline bool ShowDebugConsoleAtLaunch = false;

  // Held for the scripts.
  static inline PlayerSettingsInfo playerSettingsInfo;
  static inline std::string SharePlatformName;
  static inline int BattleFrameRate = 45;
  static inline int NoBattleFrameRate = 100;
  static inline bool EnableViewFrameRate = true;
  static inline bool ShowFPS = false;
  static inline bool packageMinimalZipUpdateZip = false;

  /// Store channel to store app id; begins as the package's setting "store.iosAppIDs".
  static std::map<std::string, std::string>& iosChannelsToAppIDs();
};

}  // namespace quillmoor
