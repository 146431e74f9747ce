#include "engine/widgets/base/widget_rect.hpp"

#include <optional>

#include "engine/core/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

Vector2 PointIn(const Transform* space, Vector3 world) {
  return (space ? space->InverseTransformPoint(world) : world).XY();
}

/// Where the anchor's line lies along `axis` in `space`; none for a free edge.
std::optional<float> Resolve(const Anchor& anchor, int axis, const Transform* space) {
  if (!anchor.target) return std::nullopt;
  Area area = Area::At(PointIn(space, anchor.target->GetPosition()));
  if (const auto rect = anchor.target->GetComponent<WidgetRect>()) area = rect->GetAreaIn(space);
  return area.PointAt({anchor.relative, anchor.relative})[axis] + static_cast<float>(anchor.absolute);
}

/// With only one of the two edges tied, the other follows at the same distance.
void MoveEdges(float& low, float& high, std::optional<float> newLow, std::optional<float> newHigh) {
  const float length = high - low;
  if (!newLow && !newHigh) return;
  low = newLow ? *newLow : *newHigh - length;
  high = newHigh ? *newHigh : *newLow + length;
}

}  // namespace

ENGINE_RECORD(Area) {
  type.Field("left", &Area::left).Field("bottom", &Area::bottom).Field("right", &Area::right).Field("top", &Area::top);
}

ENGINE_RECORD(Border) {
  type.Field("left", &Border::left)
      .Field("bottom", &Border::bottom)
      .Field("right", &Border::right)
      .Field("top", &Border::top);
}

ENGINE_RECORD(Anchor) {
  type.Field("target", &Anchor::target).Field("relative", &Anchor::relative).Field("absolute", &Anchor::absolute);
}

ENGINE_TYPE(WidgetRect, Component) {
  type.Field("leftAnchor", &WidgetRect::leftAnchor)
      .Field("bottomAnchor", &WidgetRect::bottomAnchor)
      .Field("rightAnchor", &WidgetRect::rightAnchor)
      .Field("topAnchor", &WidgetRect::topAnchor);
}

std::array<Vector3, 4> WidgetRect::GetWorldCorners() const {
  const Area area = GetLocalArea();
  const auto corner = [this](float x, float y) { return GetTransform().TransformPoint({x, y, 0}); };
  return {corner(area.left, area.bottom), corner(area.left, area.top), corner(area.right, area.top),
          corner(area.right, area.bottom)};
}

Area WidgetRect::GetAreaIn(const Transform* space) const {
  if (space == &GetTransform()) return GetLocalArea();
  const auto corners = GetWorldCorners();
  Area area = Area::At(PointIn(space, corners[0]));
  for (const Vector3 corner : corners) area = area.Joined(Area::At(PointIn(space, corner)));
  return area;
}

float WidgetRect::GetFinalAlpha() const { return GetAlpha() * GetInheritedAlpha(); }

float WidgetRect::GetInheritedAlpha() const {
  float alpha = 1;
  for (Ref<Transform> node = GetTransform().GetParent(); node; node = node->GetParent()) {
    for (Component* component : node->GetObject().Components()) {
      const auto* rect = Cast<WidgetRect>(component);
      if (rect && rect->IsEnabled()) alpha *= rect->GetAlpha();
    }
  }
  return alpha;
}

bool WidgetRect::IsAnchored() const {
  return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
}

void WidgetRect::SetAnchor(Ref<Transform> target, int left, int bottom, int right, int top) {
  leftAnchor = {target, 0, left};
  bottomAnchor = {target, 0, bottom};
  rightAnchor = {target, 1, right};
  topAnchor = {target, 1, top};
}

void WidgetRect::UpdateAnchors() {
  // The flag ends a cycle of rectangles that are anchored to each other.
  if (updatingAnchors_ || !IsAnchored()) return;
  updatingAnchors_ = true;
  Ref<Transform> previous;
  for (const Anchor* anchor : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
    if (!anchor->target || anchor->target == std::exchange(previous, anchor->target)) continue;
    if (const auto rect = anchor->target->GetComponent<WidgetRect>()) rect->UpdateAnchors();
  }
  updatingAnchors_ = false;

  const Transform* space = GetTransform().GetParent().Get();
  // A parent that a tween has scaled to nothing has no space to measure in.
  if (space && space->LocalToWorld().Determinant() == 0) return;
  Area area = GetLocalArea().Moved(GetTransform().GetLocalPosition().XY());
  MoveEdges(area.left, area.right, Resolve(leftAnchor, 0, space), Resolve(rightAnchor, 0, space));
  MoveEdges(area.bottom, area.top, Resolve(bottomAnchor, 1, space), Resolve(topAnchor, 1, space));
  if (area.Size().IsFinite()) FitTo(area);
}

}  // namespace engine
