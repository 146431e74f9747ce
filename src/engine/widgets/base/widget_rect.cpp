/*
 * Works out where a rectangle's anchors want its edges and hands the result to the subclass's
 * `FitTo`. `UpdateAnchors` lists the anchored rectangles that this one depends on ahead of it,
 * then measures and fits them in that order, each in its own parent's space. Targets are brought
 * into that space through their world positions or corners, so they may sit anywhere in the scene.
 * The alpha methods walk the parents instead and do not depend on anchors.
 */
#include "engine/widgets/base/widget_rect.hpp"

#include <optional>
#include <span>

#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

// Depth is dropped only after the conversion, since a turned space can mix world z into its x and
// y.
Vector2 PointIn(const Transform* space, Vector3 world) {
  return (space ? space->InverseTransformPoint(world) : world).XY();
}

Ref<WidgetRect> RectOf(const Anchor& anchor) {
  return anchor.target ? anchor.target->GetComponent<WidgetRect>() : nullptr;
}

/// Where the anchor's line lies along `axis` in `space`; none for a free edge.
std::optional<float> Resolve(const Anchor& anchor, int axis, const Transform* space) {
  if (!anchor.target) return std::nullopt;
  // A target without a rectangle stays an area of no size, on which `relative` makes no
  // difference.
  Area area = Area::At(PointIn(space, anchor.target->GetPosition()));
  if (const auto rect = RectOf(anchor)) area = rect->GetAreaIn(space);
  // The offset counts in units of `space`, not of the target: with a target from 0 to 200 there,
  // relative 1 and absolute -10 give 190.
  return area.PointAt({anchor.relative, anchor.relative})[axis] + static_cast<float>(anchor.absolute);
}

/// With only one of the two edges tied, the other follows at the same distance.
void MoveEdges(float& low, float& high, std::optional<float> newLow, std::optional<float> newHigh) {
  // Taken before either edge moves. From 10 and 40, a new low of 100 alone gives 100 and 130; with
  // both given, the length changes instead.
  const float length = high - low;
  if (!newLow && !newHigh) return;
  low = newLow ? *newLow : *newHigh - length;
  high = newHigh ? *newHigh : *newLow + length;
}

/// Where its anchors want the rectangle, in its parent's space; none while that cannot be measured.
std::optional<Area> AnchoredArea(const WidgetRect& rect) {
  const Transform* space = rect.GetTransform().GetParent().Get();
  // A parent that a tween has scaled to nothing has no space to measure in.
  if (space && space->LocalToWorld().Determinant() == 0) return std::nullopt;
  // Free edges start from the current place, with position but not scale or rotation, which is the
  // form that `FitTo` expects.
  Area area = rect.GetLocalArea().Moved(rect.GetTransform().GetLocalPosition().XY());
  MoveEdges(area.left, area.right, Resolve(rect.leftAnchor, 0, space), Resolve(rect.rightAnchor, 0, space));
  MoveEdges(area.bottom, area.top, Resolve(rect.bottomAnchor, 1, space), Resolve(rect.topAnchor, 1, space));
  return area.Size().IsFinite() ? std::optional(area) : std::nullopt;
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
  // Spares the rectangle's own space a trip through the world and its rounding.
  if (space == &GetTransform()) return GetLocalArea();
  const auto corners = GetWorldCorners();
  Area area = Area::At(PointIn(space, corners[0]));
  // All four corners count, since under rotation any of them may be outermost: a square of 100
  // turned by 45 degrees needs a box about 141 wide.
  for (const Vector3 corner : corners) area = area.Joined(Area::At(PointIn(space, corner)));
  return area;
}

float WidgetRect::GetFinalAlpha() const { return GetAlpha() * GetInheritedAlpha(); }

float WidgetRect::GetInheritedAlpha() const {
  float alpha = 1;
  for (Ref<Transform> node = GetTransform().GetParent(); node; node = node->GetParent()) {
    for (Component* component : node->GetObject().Components()) {
      const auto* rect = Cast<WidgetRect>(component);
      // Disabled components are passed over, and two enabled ones on the same object both count.
      // Parents at 0.5 and 0.8 give 0.4.
      if (rect && rect->IsEnabled()) alpha *= rect->GetAlpha();
    }
  }
  return alpha;
}

bool WidgetRect::IsAnchored() const {
  return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
}

// Offsets point right and up, so a margin of 10 all round takes 10, 10, -10, -10. The rectangle
// itself moves only when the anchors are next applied.
void WidgetRect::SetAnchor(Ref<Transform> target, int left, int bottom, int right, int top) {
  leftAnchor = {target, 0, left};
  bottomAnchor = {target, 0, bottom};
  rightAnchor = {target, 1, right};
  topAnchor = {target, 1, top};
}

void WidgetRect::UpdateAnchors() {
  // A stack, since fitting a panel runs its callback, which may come back here.
  static std::vector<Ref<WidgetRect>> order;
  const std::size_t first = order.size();
  // Cuts off just this call's entries, so that an outer call still finds its own.
  const ScopeExit pop([first] { order.resize(first); });

  // Targets first. The flag lists each rectangle once, however many anchors or cycles lead to it.
  const auto list = [](const auto& self, WidgetRect& rect) -> void {
    // `IsAnchored` has to come first: a flag set on a rectangle that is not listed would never be
    // cleared.
    if (!rect.IsAnchored() || std::exchange(rect.updatingAnchors_, true)) return;
    for (const Anchor* anchor : {&rect.leftAnchor, &rect.bottomAnchor, &rect.rightAnchor, &rect.topAnchor}) {
      if (const auto target = RectOf(*anchor)) self(self, *target);
    }
    // Added after its targets, so A tied to B tied to C gives C, B, A. In a cycle, the one reached
    // last is fitted against the old place of the one that began it.
    order.emplace_back(rect);
  };
  list(list, *this);
  // Cleared before any fitting, or a nested call would take these rectangles for listed and skip
  // them.
  for (const Ref<WidgetRect>& rect : std::span(order).subspan(first)) rect->updatingAnchors_ = false;

  // Goes by index because a nested call may grow the vector and move its storage.
  for (std::size_t i = first; i < order.size(); ++i) {
    WidgetRect* rect = order[i].Get();
    if (const auto area = rect ? AnchoredArea(*rect) : std::nullopt) rect->FitTo(*area);
  }
}

}  // namespace engine
