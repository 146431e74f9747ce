/*
 * Has a scroll view glide until the child nearest to its expected resting place is centred.
 * `Attach` finds the view and registers this component there, after which the view calls
 * `Recenter` whenever it comes to rest. Disabling takes the registration back.
 */
#include "engine/widgets/layout/center_on_child.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/layout/scroll_view.hpp"

namespace engine {

ENGINE_TYPE(CenterOnChild, Component) {}

Ref<ScrollView> CenterOnChild::Attach() {
  // Any centring, also one asked for from outside, makes the pending first one needless.
  pending_ = false;
  const Ref<ScrollView> view = GetComponentInParent<ScrollView>();
  if (view && IsActiveAndEnabled()) view->centerOnChild = this;
  return view;
}

void CenterOnChild::LateTick() {
  if (pending_) Recenter();
}

void CenterOnChild::Disabled() {
  const Ref<ScrollView> view = GetComponentInParent<ScrollView>();
  // Another component may have registered since, and keeps its place.
  if (view && view->centerOnChild == this) view->centerOnChild = nullptr;
}

Vector2 CenterOnChild::OffsetTo(const ScrollView& view, const Transform& child) {
  const Vector2 offset =
      view.GetPanel()->GetLocalArea().Center() - view.GetTransform().InverseTransformPoint(child.GetPosition()).XY();
  return {view.CanMoveHorizontally() ? offset.x : 0, view.CanMoveVertically() ? offset.y : 0};
}

void CenterOnChild::Recenter() {
  const Ref<ScrollView> view = Attach();
  if (!view) return;

  Transform* nearest = nullptr;
  float nearestDistance = Math::kInfinity;
  for (Transform* child : GetTransform().Children()) {
    // With a coasting distance of 250, a child at offset 300 (50 away) beats one at offset 100
    // (150 away).
    const float distance = (OffsetTo(*view, *child) - view->GetCoastingDistance()).SqrMagnitude();
    if (!child->GetObject().IsActiveSelf() || distance >= nearestDistance) continue;
    nearest = child;
    nearestDistance = distance;
  }
  if (nearest) CenterOn(*nearest);
}

void CenterOnChild::CenterOn(Transform& child) {
  const Ref<ScrollView> view = Attach();
  if (!view) return;
  centered_ = child.GetObject();
  view->SpringBy(OffsetTo(*view, child), Guarded(this, [this] {
                   if (const auto callback = onFinished) callback();
                 }));
  if (const auto callback = onCenter) callback(centered_);
}

}  // namespace engine
