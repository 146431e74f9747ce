#pragma once

#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

enum class LightType { Directional, Point };
ENGINE_ENUM(LightType, Directional, Point)

/// A renderer is lit by the brightest directional light, which shines along its forward axis, and by the point lights
/// that matter most to it.
class Light : public Component {
 public:
  static const std::vector<Ref<Light>>& All();

  LightType type = LightType::Directional;
  Color color = Color::white;
  float intensity = 1.0f;
  float range = 10.0f;  ///< Where a point light has faded to nothing.
  LayerMask cullingMask = ~0;

  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
