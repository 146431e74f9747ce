/*
 * Bounds what is drawn at and below a ceiling's object by a recursive walk, and keeps the ceiling
 * listed while enabled, which is how the text spacing pass finds it.
 */
#include "ui/hud/texts/hud_text_ceiling.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/base/widget.hpp"

namespace quillmoor {
namespace {

void JoinShownAreas(const Transform& node, const Transform& space, std::optional<Area>& area) {
  if (!node.GetObject().IsActiveInHierarchy()) return;
  const Ref<Widget> widget = node.GetObject().GetComponent<Widget>();
  // A disabled or fully transparent widget adds no area itself, but the walk still goes on to its
  // children.
  if (widget && widget->IsEnabled() && widget->GetFinalAlpha() > 0.0f) {
    const Area own = widget->GetAreaIn(&space);
    // The first area found is taken as it is, so no made-up starting rectangle can widen the
    // result.
    area = area ? area->Joined(own) : own;
  }
  for (const Transform* child : node.Children()) JoinShownAreas(*child, space, area);
}

}  // namespace

ENGINE_TYPE(HUDTextCeiling, Component) {}

std::optional<Area> HUDTextCeiling::GetShownAreaIn(const Transform& space) const {
  std::optional<Area> area;
  JoinShownAreas(GetTransform(), space, area);
  return area;
}

void HUDTextCeiling::Enabled() { EnabledList<HUDTextCeiling>::Join(*this); }

void HUDTextCeiling::Disabled() { EnabledList<HUDTextCeiling>::Leave(*this); }

}  // namespace quillmoor
