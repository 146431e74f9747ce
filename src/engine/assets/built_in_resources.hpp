#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/bundle.hpp"

namespace engine {

/// The assets and templates that ship inside the package, by their path under the sources' "resources" folder, without
/// the file's ending ("Prefabs/GUI").
class BuiltInResources {
 public:
  /// None when there is no such resource of that class.
  static AssetRef<Object> Load(std::string_view path, const TypeInfo& type = TypeOf<Object>());
  template <class T>
  static AssetRef<T> Load(std::string_view path) {
    return AssetRef<T>(Load(path, TypeOf<T>()).GetHandle());
  }

  /// Everything of that class in a folder and below it, in the order of the paths. The empty folder is all of them.
  static std::vector<AssetRef<Object>> LoadAll(std::string_view folder, const TypeInfo& type = TypeOf<Object>());

  /// Opened on first use. Null when the package has none, or a damaged one.
  static BundlePtr GetBundle();
  /// Opens it now. Throws IoError, naming the file and its fault, when it cannot.
  static void Require();
};

}  // namespace engine
