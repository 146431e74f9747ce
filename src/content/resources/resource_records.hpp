#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/asset.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

/// One part of a character's appearance: its resource, the template loaded from that, and the instance being worn.
struct ResInfo {
  /// True when this is the named part and its instance still exists.
  bool IsSame(std::string_view name) const { return resName == name && resObj; }

  std::string resName;
  AssetRef<Object> prefab;
  Ref<SceneObject> resObj;
};

/// Paths under one root, by keys in which case does not count.
class ResPathInfo {
 public:
  explicit ResPathInfo(std::string root) : root(std::move(root)) {}

  /// The first value of a key wins.
  void AddPath(std::string_view key, std::string value);
  /// Logs an error for a missing key.
  std::optional<std::string> GetPath(std::string_view key) const;

  std::string root;

 private:
  std::unordered_map<std::string, std::string> paths_;
};

/// The endings of the source files that can be resources.
struct ResExt {
  static const std::string_view Scene;
  static const std::string_view Template;

  static bool IsValidExt(std::string_view ext) { return ext == Scene || ext == Template; }
};

}  // namespace quillmoor
