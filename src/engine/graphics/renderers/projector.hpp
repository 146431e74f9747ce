#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

class Material;

/// Draws the opaque objects in its frustum once more with its material, whose shader gets the frustum as `uProjector`.
class Projector : public Component {
 public:
  static const std::vector<Ref<Projector>>& All();

  Matrix4 WorldToClipMatrix() const;

  AssetRef<Material> material;
  bool orthographic = false;
  float orthographicSize = 10.0f;
  float fieldOfView = 60.0f;
  float aspectRatio = 1.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  LayerMask ignoreLayers = 0;

  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
