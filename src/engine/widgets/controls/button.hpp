#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Widget;

/// Raises `onClick` and tints a widget to show its state. Like every control it needs a collider on its object.
class Button : public Component {
 public:
  /// True while the component is enabled and the object's collider, if it has one, is too.
  bool IsInteractable() const;
  /// Switches the collider, so that touches pass through a button that is off, or else the component.
  void SetInteractable(bool interactable);

  Ref<Widget> target;  ///< The widget to tint; by default that of the button's object.
  Color hoverTint{0.92f, 0.92f, 0.92f, 1};
  Color pressedTint{0.7f, 0.7f, 0.7f, 1};
  Color disabledTint{0.5f, 0.5f, 0.5f, 1};
  Event<> onClick;

 protected:
  void Enabled() override { UpdateTint(); }
  void Disabled() override;

 private:
  ENGINE_DESCRIBED(Button);

  void OnHover(bool over);
  void OnPress(bool pressed);
  void OnClick();
  void UpdateTint();

  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
