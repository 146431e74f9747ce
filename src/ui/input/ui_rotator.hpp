#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The area whose drags turn the camera. It hands a drag out over several frames, so that a fling eases out.
class UIRotator : public Component {
 public:
  /// Drops what has not been handed out yet.
  void Stop() { accumulation_ = {}; }

  void LateTick() override;

  Vector2 rotationFactor{0.4f, 0.1f};  ///< Rotation for each pixel dragged.
  float stepFactor = 0.2f;             ///< The share of the remainder that each frame delivers.
  float minStep = 0.2f;                ///< A remainder of at most this many pixels is delivered whole.

  Delegate<void(Vector2 delta)> onRotate;

 private:
  ENGINE_DESCRIBED(UIRotator);

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta) { accumulation_ += delta; }

  Vector2 accumulation_;
};

}  // namespace quillmoor
