/*
 * Holds an on or off state, shows it with a checkmark and keeps a group to one choice. Enabled
 * toggles join a shared list, which `SetValue` searches for others of the same group.
 */
#include "engine/widgets/controls/toggle.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/input/widget_events.hpp"

namespace engine {

ENGINE_TYPE(Toggle, Component) {
  type.Field("value", &Toggle::value_)
      .Field("group", &Toggle::group)
      .Field("canBeNone", &Toggle::canBeNone)
      .Field("checkmark", &Toggle::checkmark)
      .Message(WidgetEvent::click, &Toggle::OnClick);
}

void Toggle::SetValue(bool value) {
  // The nested `SetValue(false)` calls never reach the group search, so the recursion is one level
  // deep. The others raise `onChange` before this toggle does.
  if (std::exchange(value_, value) == value) return;
  if (value && group != 0) {
    const auto toggles = EnabledList<Toggle>::Items();
    for (const Ref<Toggle>& other : toggles) {
      if (other && other != this && other->group == group) other->SetValue(false);
    }
  }
  if (checkmark) checkmark->SetActive(value_);
  onChange();
}

void Toggle::Enabled() {
  EnabledList<Toggle>::Join(*this);
  if (checkmark) checkmark->SetActive(value_);
}

void Toggle::Disabled() { EnabledList<Toggle>::Leave(*this); }

void Toggle::OnClick() {
  // Only clicks are held back here; `SetValue(false)` can still leave a group with none on.
  const bool mustStayOn = value_ && group != 0 && !canBeNone;
  if (IsEnabled() && !mustStayOn) SetValue(!value_);
}

}  // namespace engine
