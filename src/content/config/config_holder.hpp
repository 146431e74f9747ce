#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class DataNode;
}

namespace quillmoor {

enum class ConfigFileType { Csv, Json, Txt };
ENGINE_ENUM(ConfigFileType, Csv, Json, Txt);

struct ConfigFileInfo {
  std::string fileName;  ///< Dotted, without extension.
  ConfigFileType fileType = ConfigFileType::Csv;
  std::string content;  ///< The scrambled bytes.
};

/// The one document of the configuration bundle. In its YAML each scrambled byte is the character of that number.
struct ConfigHolder {
  static constexpr std::string_view kResourceName = "config";

  /// Throws DataError for a key or file type that the records do not have.
  static ConfigHolder FromData(const DataNode& data);
  std::string ToYaml() const;

  std::vector<ConfigFileInfo> fileInfos;
};

/// The setting "content.configKey", 0 to 255, which the packer and the client must share. Without it the key is 0.
std::uint8_t ConfigurationKey();

/// Combines every byte with the key, so it also unscrambles.
std::string ScrambleConfig(std::string_view bytes, std::uint8_t key);

}  // namespace quillmoor
