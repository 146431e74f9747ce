#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

class Material;
class Texture;

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
ENGINE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

/// The look that all cameras share. A camera reads it after its before-render callbacks.
struct RenderSettings {
  static RenderSettings& Current();

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor = Color::gray;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.35f, 0.35f, 0.4f};
  AssetRef<Material> sky;
  std::vector<AssetRef<Texture>> lightmaps;  ///< Renderers pick theirs by index.
  int pixelLightCount = 4;                   ///< How many point lights may light one renderer; 4 at most.
};

}  // namespace engine
