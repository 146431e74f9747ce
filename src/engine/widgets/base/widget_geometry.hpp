#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/widgets/images/image_geometry.hpp"

namespace engine {

class Material;
class Shader;
class Texture;

/// What quads are drawn with. Neighbours in depth that agree on it share a draw call.
struct Brush {
  bool operator==(const Brush&) const = default;

  AssetRef<Material> material;  ///< Used as it is, so changes to it show at once.
  AssetRef<Shader> shader;      ///< Counts only without a material.
  AssetRef<Texture> texture;    ///< Stands in for the material's "_MainTex".
};

/// A widget's quads in its own space, before alpha is applied.
struct WidgetGeometry {
  struct Layer {
    Brush brush;
    Quads quads;
  };

  /// The quads to be drawn with `brush`; good until the next call.
  Quads& For(const Brush& brush);

  /// Keeps their storage, for a text that has symbols only now and then.
  void DropEmptyLayers();

  std::vector<Layer> layers;

 private:
  std::vector<Quads> spare_;
};

}  // namespace engine
