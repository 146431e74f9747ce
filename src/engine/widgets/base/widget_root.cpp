/*
 * Keeps the object's scale such that `GetActiveHeight` units span the screen's 2 world units, or
 * the active height of a root further up. Enabling joins the list of roots and sets the scale at
 * once.
 */
#include "engine/widgets/base/widget_root.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"

namespace engine {

ENGINE_TYPE(WidgetRoot, Component) {
  type.Field("manualWidth", &WidgetRoot::manualWidth).Field("manualHeight", &WidgetRoot::manualHeight);
}

std::vector<Ref<WidgetRoot>> WidgetRoot::All() { return EnabledList<WidgetRoot>::Items(); }

int WidgetRoot::GetActiveHeight() const {
  // Starting with 1.0 makes the product a double, which cannot overflow as an int could. For 1280
  // by 720 on a 1024 by 768 screen this gives 960, which wins over 720.
  const double heightToFitWidth = 1.0 * manualWidth * Screen::Height() / std::max(Screen::Width(), 1);
  // The 1 keeps `UpdateScale` from dividing by zero.
  return std::max({manualHeight, Math::RoundToInt(heightToFitWidth), 1});
}

void WidgetRoot::UpdateScale() {
  // A screen may bring a root of its own and still be put under another.
  const Ref<Transform> parent = GetTransform().GetParent();
  // The search starts at the parent, as from here it would find this root itself.
  const Ref<WidgetRoot> outer = parent ? parent->GetComponentInParent<WidgetRoot>() : nullptr;
  const float screenHeight = outer ? static_cast<float>(outer->GetActiveHeight()) : 2.0f;

  const Vector3 scale = Vector3::one * (screenHeight / static_cast<float>(GetActiveHeight()));
  if (!scale.IsExactly(GetTransform().GetLocalScale())) GetTransform().SetLocalScale(scale);
}

void WidgetRoot::Enabled() {
  EnabledList<WidgetRoot>::Join(*this);
  UpdateScale();
}

void WidgetRoot::Disabled() { EnabledList<WidgetRoot>::Leave(*this); }

}  // namespace engine
