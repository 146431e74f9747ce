#pragma once

#include <optional>

#include "engine/core/math/geometry.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Tween;
}

namespace quillmoor {

/// The on-screen joystick; it sits on the touch area. Distances are world units of the UI, in which the screen is 2
/// high. There is no dead zone.
class UIJoystick : public Component {
 public:
  enum class Mode {
    Fixed,   ///< The base is always shown, in its own place.
    Pinned,  ///< The base appears where the finger lands.
    Follow,  ///< The same, and it runs after a finger that leaves it.
  };

  /// False without a base, a thumb or a radius; the joystick then does nothing at all.
  bool isValid() const { return isValid_; }
  void SetMode(Mode newMode);
  /// Ends the drag as if the finger had lifted.
  void Stop();

  void Created() override;
  void LateTick() override;

  Mode mode = Mode::Fixed;
  Ref<Transform> joystick;     ///< The base. A tween on it gives the released look.
  Ref<Transform> thumb;        ///< A child of the base.
  Ref<Transform> fixedCenter;  ///< Optional: where the base rests in `Fixed` mode.
  float joystickRadius = 0.1f;
  float baseFollowSpeed = 1.0f;     ///< Each second.
  float baseFollowDistance = 0.2f;  ///< Further behind than this, the base speeds up in proportion.

  Delegate<void()> onMoveStart;
  Delegate<void(Vector2 axis)> onMove;  ///< Every frame while the thumb is off centre; the axis is at most 1 long.
  Delegate<void()> onMoveEnd;

 private:
  ENGINE_DESCRIBED(UIJoystick);

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  std::optional<Vector3> TouchOnPlane();
  void MoveBaseTowards(Vector3 target);
  void SetAxis(Vector2 axis);
  void SetJoyReleased(bool released);

  Ref<Tween> joyTweener_;
  Ref<Camera> uiCamera_;
  Plane plane_;
  Vector3 touchPos_;
  Vector2 axis_;
  bool isValid_ = false;
  bool isStarted_ = false;
  bool isTouching_ = false;
};
ENGINE_ENUM(UIJoystick::Mode, Fixed, Pinned, Follow)

}  // namespace quillmoor
