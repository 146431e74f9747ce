#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_node.hpp"

namespace engine {

class TypeInfo;

struct AssetAddress {
  std::string bundle;  ///< Empty for the bundle that holds the reference.
  std::string path;
};

/// An asset, template or scene as it lies in a bundle.
struct PackedAsset {
  static constexpr std::string_view kTemplate = "SceneObject";
  static constexpr std::string_view kScene = "Scene";

  bool IsTemplate() const { return type == kTemplate; }
  bool IsScene() const { return type == kScene; }
  /// Whether it loads as an object of this class. A scene loads as none.
  bool IsA(const TypeInfo& wanted) const;

  /// What the loaded object is called: the part, or else the last piece of `name`.
  std::string_view ShortName() const;

  std::string path;  ///< Its source, unique in the content: "models/hero.gltf#Run".
  std::string name;  ///< The path without the file's ending: "models/hero#Run".
  std::string type;  ///< An asset class, kTemplate or kScene.
  DataNode data;
  std::string bytes;
  /// Where each reference in `data` leads, by its ReferenceKey. One that is not listed names a built-in asset.
  std::map<std::string, AssetAddress> references;
  /// What an asset that was read from a file has in place of `data`, which would take ten times the memory for as long
  /// as the bundle is open.
  std::string encodedData;
};

/// The same text may name different assets in fields of different classes.
std::string ReferenceKey(std::string_view className, std::string_view text);

/// The content of a bundle. On disk it is a zip archive of an index and one entry for each asset that has bytes.
struct BundleFile {
  /// The bundle in the package folder that holds the built-in resources. It is always at hand, so it is nobody's
  /// dependency.
  static constexpr std::string_view kBuiltIn = "builtin.bundle";
  /// What the source paths of those resources begin with.
  static constexpr std::string_view kBuiltInFolder = "resources/";

  /// Throws IoError or DataError for anything but a whole, well-formed bundle.
  static BundleFile Decode(std::string archive);
  std::string Encode() const;

  /// The other bundles that the assets refer to.
  std::vector<std::string> Dependencies() const;

  std::string name;  ///< The file name by which other bundles know it.
  std::vector<PackedAsset> assets;
};

}  // namespace engine
