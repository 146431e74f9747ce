#pragma once

#include <memory>
#include <optional>

#include "engine/assets/bundle_file.hpp"
#include "engine/core/asset.hpp"

namespace engine {

class Hierarchy;
class Scene;

/// Connects an asset that is being built to the others: those of the open bundles, or those of the packer's sources.
class AssetLinker {
 public:
  /// The loaded asset or template that the text of `reference` names for a field of class `wanted`. An empty reference
  /// when it is out of reach; none when no source has that name.
  virtual std::optional<AssetRef<Object>> Link(const DataNode& reference, const TypeInfo& wanted) = 0;

  /// Hears of each asset and each template root that the builder makes.
  virtual void Made(Object& object) = 0;

 protected:
  ~AssetLinker() = default;
};

/// Turns a packed asset into objects in two steps, so that assets can refer to each other in a cycle.
/// Both steps throw for bad data; whoever owns the linker then destroys what was made.
class AssetBuilder {
 public:
  /// Makes the asset, or the template with all its objects and components, with default fields.
  /// The roots of a scene are made dormant in `scene`; with none they become templates.
  AssetBuilder(const PackedAsset& packed, AssetLinker& linker, Scene* scene = nullptr);
  ~AssetBuilder();

  /// Empty for a scene.
  const AssetRef<Object>& Result() const { return result_; }

  /// Sets the fields and follows the references.
  void Fill();

 private:
  const PackedAsset& packed_;
  const DataNode decoded_;
  const DataNode& data_;  ///< The asset's own, or `decoded_`.
  AssetLinker& linker_;
  AssetRef<Object> result_;
  std::unique_ptr<Hierarchy> hierarchy_;  ///< Null for a plain asset.
};

}  // namespace engine
