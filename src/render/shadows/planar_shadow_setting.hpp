#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A scene's light for the shadows that the character shaders flatten onto the ground.
class PlanarShadowSetting : public Component {
 public:
  /// The one that was created last, while it lives.
  static inline Ref<PlanarShadowSetting> current;

  /// Publishes the light's direction and the shadows' colour and falloff to the shaders.
  void Apply() const;

  void Created() override { current = this; }
  void FirstTick() override { Apply(); }

  Vector3 lightRotation{45.0f, 45.0f, 0.0f};  ///< Euler degrees.
  float shadowHeightOffset = 0.0f;            ///< Lifts the shadows off the ground.
};

}  // namespace quillmoor
