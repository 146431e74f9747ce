#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

struct AppData;
class SDKConfig;

struct GameVersionConfig {
  std::string main = "1.0";
  std::string full = "1.0.0";
};

/// The identity of the running game. Start-up fills it in from "app.dat", the edition and the publisher's SDK.
struct GameConfig {
  /// Reads the configuration table "gameVersion", and then calls `loaded` if there is one.
  static void Load(Delegate<void()> loaded);
  /// Takes the version from the first row of that table. Throws std::out_of_range when it has none.
  static void ReadVersionTable(const JsonArray& rows);
  static void ReadConfig(const JsonObject& cfg);

  static std::string deviceID();

  /// An internal server-configuration service; begins as the package's setting "update.internalGMUrl".
  static std::string& internalGMUrl();
  static inline bool enableInternalGM = false;  ///< The update sequence asks that service first.

  static inline std::string language = "zh-CN";
  static inline std::string defaultChannelID = "TEST0001";
  static inline std::string channelID = "TEST0001";
  static inline int sdkID = 0;
  static inline int loginType = 0;
  static inline GameVersionConfig gameVersion;
  /// The plugins that "app.dat" names and the edition knows, each with its configuration, in the order of the file.
  static inline std::optional<std::vector<std::pair<std::string, std::string>>> plugins;
  static inline std::shared_ptr<AppData> appData;
  static inline std::shared_ptr<SDKConfig> sdkCfg;

  // Held for the scripts.
  static inline ScriptTable luaConfig;
  static inline bool enableMultiLanguage = false;
  static inline std::optional<std::vector<std::string>> allowedLanguages;
};

}  // namespace quillmoor
