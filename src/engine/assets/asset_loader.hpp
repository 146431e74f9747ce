#pragma once

#include <string_view>

#include "engine/assets/data_reader.hpp"

/// An asset class with an `ENGINE_TYPE` loads as its saved fields and needs nothing more. A class that has bytes to
/// decode, a spelling of its own or work to do after loading gives a loader, in its source file:
///
///     ENGINE_ASSET_LOADER(Picture) {
///       input.ReadFields(input.Data(), asset);
///       asset.Decode(input.Bytes());
///     }
///
/// `asset` is newly made and already named. The loader refuses bad data by throwing (`node.Fail("why")` names file and
/// line). The packer runs the same loader, with no window or sound device, to check the source and to learn what it
/// refers to. In the client the data may be hostile.
#define ENGINE_ASSET_LOADER(Class)                                                                                \
  static void LoadAsset(Class& asset, ::engine::AssetInput& input);                                               \
  static const bool assetLoaderOf##Class = ::engine::RegisterAssetLoader(                                         \
      typeid(Class),                                                                                              \
      [](::engine::Asset& asset, ::engine::AssetInput& input) { LoadAsset(static_cast<Class&>(asset), input); }); \
  static void LoadAsset([[maybe_unused]] Class& asset, [[maybe_unused]] ::engine::AssetInput& input)

/// Offers assets that the engine makes itself to content, for a `name` that no source file has; none for any other.
///
///     ENGINE_BUILT_IN_ASSETS(Picture) { return name == "white" ? Picture::White() : nullptr; }
#define ENGINE_BUILT_IN_ASSETS(Class)                                                                         \
  static ::engine::AssetRef<Class> FindBuiltIn##Class(std::string_view name);                                 \
  static const bool builtInAssetsOf##Class = ::engine::RegisterBuiltInAssets(                                 \
      typeid(Class),                                                                                          \
      [](std::string_view name) -> ::engine::AssetRef<::engine::Asset> { return FindBuiltIn##Class(name); }); \
  static ::engine::AssetRef<Class> FindBuiltIn##Class(std::string_view name)

namespace engine {

/// What one asset is made from. References read through it are loaded before the read returns, except in a cycle.
class AssetInput : public DataReader {
 public:
  /// The YAML of the source, or whatever its importer made.
  virtual const DataNode& Data() const = 0;
  /// The bytes that its importer gave; good until the loader returns.
  virtual std::string_view Bytes() const = 0;
};

using AssetLoader = void (*)(Asset& asset, AssetInput& input);
using BuiltInAssetFinder = AssetRef<Asset> (*)(std::string_view name);

bool RegisterAssetLoader(const std::type_info& type, AssetLoader loader);
bool RegisterBuiltInAssets(const std::type_info& type, BuiltInAssetFinder finder);

/// Runs the loader of the asset's class or its nearest base; with none, reads the saved fields.
void RunAssetLoader(Asset& asset, AssetInput& input);

/// The engine's own asset of that name whose class is `type` or a subclass, or none.
AssetRef<Asset> FindBuiltInAsset(const TypeInfo& type, std::string_view name);

}  // namespace engine
