#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Tilts a camera by a few degrees as the device is turned.
class CameraGyroController : public Component {
 public:
  static constexpr float maxOffsetX = 3.0f;
  static constexpr float maxOffsetY = 4.0f;
  static constexpr float rateFactor = 0.3f;
  static constexpr float smoothTime = 0.1f;

  void Created() override;
  void Enabled() override;
  void Tick() override;

 private:
  Vector3 originRot_;  ///< Local Euler angles, like `rot_`.
  Vector3 rot_;
  Vector2 velocity_;
};

}  // namespace quillmoor
