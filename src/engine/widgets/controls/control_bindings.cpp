/*
 * Declares what scripts can reach on the controls. Values whose setter has to clamp, compare or
 * announce a change are bound as properties, and plain members and events as fields.
 */
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/drag_drop_item.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/controls/text_input.hpp"
#include "engine/widgets/controls/toggle.hpp"
#include "engine/widgets/text/label.hpp"

namespace engine {

SCRIPT_ENUM(BarDirection);

// The target and the tints come from the button's type description; only what that leaves out is
// added here.
SCRIPT_CLASS(Button) {
  type.DescribedFields()
      .Property("interactable", &Button::IsInteractable, &Button::SetInteractable)
      .Field("onClick", &Button::onClick);
}

// The type description binds `value_` itself, but a script goes through `SetValue`, so that the
// group, the checkmark and the listeners follow.
SCRIPT_CLASS(Toggle) {
  type.Property("value", &Toggle::GetValue, &Toggle::SetValue)
      .Field("group", &Toggle::group)
      .Field("canBeNone", &Toggle::canBeNone)
      .Field("checkmark", &Toggle::checkmark)
      .Field("onChange", &Toggle::onChange);
}

// Text assigned by a script passes the same filter and limit as typed text. `isEditing` has no
// setter here, so scripts can only read it.
SCRIPT_CLASS(TextInput) {
  type.Property("value", &TextInput::GetValue, &TextInput::SetValue)
      .Property("isEditing", &TextInput::IsEditing)
      .Field("label", &TextInput::label)
      .Field("placeholder", &TextInput::placeholder)
      .Field("characterLimit", &TextInput::characterLimit)
      .Field("password", &TextInput::password)
      .Field("onChange", &TextInput::onChange)
      .Field("onSubmit", &TextInput::onSubmit)
      .Function("Submit", &TextInput::Submit);
}

SCRIPT_CLASS(ProgressBar) {
  type.Property("value", &ProgressBar::GetValue, &ProgressBar::SetValue)
      .Field("foreground", &ProgressBar::foreground)
      .Field("thumb", &ProgressBar::thumb)
      .Field("direction", &ProgressBar::direction)
      .Field("numberOfSteps", &ProgressBar::numberOfSteps)
      .Field("onChange", &ProgressBar::onChange);
}

SCRIPT_CLASS(Slider) {}

// The setter keeps the size between 0.05 and 1 and redraws the handle.
SCRIPT_CLASS(ScrollBar) { type.Property("barSize", &ScrollBar::GetBarSize, &ScrollBar::SetBarSize); }

SCRIPT_CLASS(DragDropItem) { type.DescribedFields().Property("isBeingDragged", &DragDropItem::IsBeingDragged); }

}  // namespace engine
