#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Component;
}

namespace quillmoor {

/// The package's start-up file: which edition and channel this build is, its language and its plugins.
struct AppData {
  static constexpr char FILE_NAME[] = "app.dat";

  /// Reads the file in a task of `owner` and calls back once, at least a frame later, always with a record.
  static void Load(Component& owner, Delegate<void(std::shared_ptr<AppData>)> callback);

  /// An empty text is no record, and neither is bad YAML or an unknown key, which log a warning. Then `nullable`
  /// gives the defaults, and otherwise the result is null.
  static std::shared_ptr<AppData> Parse(std::string_view txt, bool nullable);

  /// Creates the file's folder if need be. Throws `IoError`.
  void SaveToFile(const std::string& path) const;

  std::string channel = "TEST0001";
  std::string sdk;  ///< The edition; empty for the default one.
  std::optional<std::string> gm;
  std::optional<std::string> lang;
  std::optional<std::vector<std::string>> plugins;  ///< In start order. An empty list is not the same as none.
};

}  // namespace quillmoor
