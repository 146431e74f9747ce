#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Makes a 3D object tappable: the first finger, or the mouse, must come down and lift on its collider, with no widget
/// in the way. A tap raises `onClick` and then "On3DColliderClicked".
class UIClickableCollider : public Component {
 public:
  void FirstTick() override;
  void Tick() override;

  Ref<Collider> collider;  ///< By default the object's own.
  Event<> onClick;

 private:
  enum class State { Idle, Pressed };

  bool IsHit(Vector2 screenPosition) const;

  State state_ = State::Idle;
};

/// Tints a 3D object yellow while it is pressed, and raises "On3DObjectPressed" and "On3DObjectClicked".
class ClickModel : public Component {
 public:
  void Created() override;
  void Tick() override;

 private:
  ENGINE_DESCRIBED(ClickModel);

  void OnClick();
  void OnDragStart();
  bool IsHit(Vector2 screenPosition) const;
  void Tint(Color color) const;

  Color origColor_ = Color::white;
};

}  // namespace quillmoor
