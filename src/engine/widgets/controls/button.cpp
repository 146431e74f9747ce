/*
 * Turns hover, press and click messages into a widget tint and the `onClick` event. Hover and
 * press each store a flag, and the tint is then worked out afresh from both flags and from whether
 * the button is on. That last state has no flag of its own: it is read from the component and its
 * first collider whenever it is needed.
 */
#include "engine/widgets/controls/button.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/widget_events.hpp"

namespace engine {

ENGINE_TYPE(Button, Component) {
  type.Field("target", &Button::target)
      .Field("hoverTint", &Button::hoverTint)
      .Field("pressedTint", &Button::pressedTint)
      .Field("disabledTint", &Button::disabledTint)
      .Message(WidgetEvent::hover, &Button::OnHover)
      .Message(WidgetEvent::press, &Button::OnPress)
      .Message(WidgetEvent::click, &Button::OnClick);
}

bool Button::IsInteractable() const {
  const auto colliders = WidgetTools::GetColliders(GetObject());
  return IsEnabled() && (colliders.empty() || colliders.front()->IsEnabled());
}

// With a collider, switching off leaves the component enabled; switching on enables both, so a
// button whose component was off comes back too.
void Button::SetInteractable(bool interactable) {
  const auto colliders = WidgetTools::GetColliders(GetObject());
  for (const Ref<Component>& collider : colliders) collider->SetEnabled(interactable);
  if (colliders.empty() || interactable) SetEnabled(interactable);
  UpdateTint();
}

void Button::Disabled() {
  hovered_ = pressed_ = false;
  UpdateTint();
}

void Button::OnHover(bool over) {
  hovered_ = over;
  UpdateTint();
}

void Button::OnPress(bool pressed) {
  pressed_ = pressed;
  UpdateTint();
}

void Button::OnClick() {
  if (IsInteractable()) onClick();
}

void Button::UpdateTint() {
  const Ref<Widget> widget = target ? target : GetComponent<Widget>();
  if (!widget) return;
  // Being off outranks pressed, and pressed outranks hovered. White stands for the untouched
  // state.
  widget->SetTint(!IsInteractable() ? disabledTint : pressed_ ? pressedTint : hovered_ ? hoverTint : Color::white);
}

}  // namespace engine
