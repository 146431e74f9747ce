#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_node.hpp"

namespace engine {

/// The package's "settings.yaml", with the overrides of the command line. A dotted key walks nested maps
/// ("sdk.loggerKey"). An absent setting gives the fallback; one of the wrong form throws a DataError.
/// Settings hold keys and secrets: never log their values.
class Settings {
 public:
  static constexpr std::string_view kFileName = "settings.yaml";

  /// Replaces all settings. Throws IoError or DataError.
  static void Load(const std::filesystem::path& file);
  static void Load(DataNode root);

  /// Applies "KEY=VALUE". A value that begins with '[' or '{' is YAML; any other is taken as it stands.
  static void Override(std::string_view assignment);
  static void Set(std::string_view key, DataNode value);
  static void Set(std::string_view key, std::string text);

  /// A none node when the setting is absent.
  static const DataNode& Get(std::string_view key);
  static bool Has(std::string_view key) { return !Get(key).IsNone(); }

  static std::string GetText(std::string_view key, std::string_view fallback = {});
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool GetBool(std::string_view key, bool fallback = false);
  /// A single text counts as a list of one.
  static std::vector<std::string> GetTexts(std::string_view key);

  /// Hands the settings to the systems that take theirs once, before any content loads. Throws DataError.
  static void Apply();
};

/// Adds a system's step to Settings::Apply. Steps run by rising `order`; the layers are named at order -1.
struct SettingsStep {
  explicit SettingsStep(void (*step)(), int order = 0);
};

}  // namespace engine
