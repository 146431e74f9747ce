#pragma once

#include <map>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class UIJoystick;
class UIRotator;

/// Connects the battle screen's touch controls to the game: the joystick to the move key and a direction as the camera
/// sees it, and the rotation area to the camera. Touching any other part of the screen lets go of both.
class PlayerController : public Component {
 public:
  /// None outside a battle screen.
  static inline Ref<PlayerController> current;

  bool locked() const { return locked_; }
  /// A locked controller ignores input. The controls are let go first, so that the move key comes up.
  void Lock(bool lock);
  /// As if the fingers had been lifted.
  void Stop();
  /// Applies the user's setting.
  void SetJoystickMode();

  void Created() override;
  void Tick() override;
  void Disabled() override { Stop(); }
  void Destroyed() override;

  /// Found among the children on creation; either may be absent.
  Ref<UIJoystick> joystick;
  Ref<UIRotator> rotator;

 private:
  void OnMoveStart();
  void OnMove(Vector2 axis);
  void OnMoveEnd();
  void OnRotate(Vector2 delta);
  void OnSelectUIObject(Ref<SceneObject> uiObj, bool state);
  void CheckGamepads();

  bool locked_ = false;
  bool gamepadConnected_ = false;
  std::map<int, bool> keycodeStatus_;
};

}  // namespace quillmoor
