#include "engine/widgets/input/event_camera.hpp"

#include <algorithm>
#include <compare>
#include <ranges>

#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/flat_collider.hpp"

namespace engine {
namespace {

constexpr float kFadedOut = 0.001f;

/// Orders objects the way their widgets are drawn.
struct DrawRank {
  /// Becomes the rank of `object`, keeping the memory of the path.
  void Take(const SceneObject& object) {
    const auto owner = object.GetComponentInParent<Panel>();
    panel = owner ? owner->GetDrawRank() : std::pair<int, std::uint32_t>();
    const auto widget = object.GetComponent<Widget>();
    depth = widget ? widget->GetDepth() : std::max(WidgetTools::NextDepth(object) - 1, 0);
    siblingPath.clear();
    for (Ref<Transform> node = object.GetTransform(); node; node = node->GetParent()) {
      siblingPath.push_back(node->GetSiblingIndex());
    }
    std::ranges::reverse(siblingPath);
  }

  auto operator<=>(const DrawRank&) const = default;

  std::pair<int, std::uint32_t> panel;
  int depth = 0;
  std::vector<int> siblingPath;  ///< From the root down.
};

bool IsShown(const TouchHit& hit) {
  const auto panel = hit.object->GetComponentInParent<Panel>();
  return !panel || (panel->IsEnabled() && panel->GetFinalAlpha() > kFadedOut && panel->Shows(hit.point));
}

/// Keeps the shown hit that is drawn last of those it is offered, the first of equals.
class Foremost {
 public:
  void Offer(const TouchHit& hit) {
    if (!IsShown(hit)) return;
    auto& [best, candidate] = Ranks();
    candidate.Take(*hit.object);
    if (found_ && candidate <= best) return;
    best = candidate;  // copied rather than swapped, so that each path keeps room for the longest it has held
    found_ = hit;
  }

  const std::optional<TouchHit>& Found() const { return found_; }

 private:
  struct Pair {
    DrawRank best;
    DrawRank candidate;
  };

  /// A pointer is picked in every frame that it moves, so the ranks keep the memory of their paths from pick to pick.
  static Pair& Ranks() {
    static Pair ranks;
    return ranks;
  }

  std::optional<TouchHit> found_;
};

void OfferFlatColliders(const Ray& ray, LayerMask mask, Foremost& foremost) {
  for (const Ref<FlatCollider>& collider : FlatCollider::All()) {
    if (!mask.Contains(collider->GetObject().GetLayer())) continue;
    const auto point = IntersectPlaneOf(collider->GetTransform(), ray);
    if (!point || !collider->GetArea().Contains(*point)) continue;
    foremost.Offer({collider->GetObject(), collider->GetTransform().TransformPoint(Vector3::FromXY(*point))});
  }
}

TouchHit ToTouchHit(const RayHit& hit) { return {hit.collider->GetObject(), hit.point}; }

/// The last drawn first. An overlay is drawn after its base camera, whatever its depth.
std::pair<bool, float> AskingOrder(const Ref<EventCamera>& eventCamera) {
  const Ref<Camera> camera = eventCamera->GetCamera();
  return {!camera || camera->renderType == CameraRenderType::Base, camera ? -camera->depth : 0};
}

/// The first in asking order of the enabled ones that pass `test`, found without sorting them.
Ref<EventCamera> FirstAsked(auto test) {
  auto candidates = EnabledList<EventCamera>::Items() | std::views::filter(test);
  const auto found = std::ranges::min_element(candidates, {}, AskingOrder);
  return found == candidates.end() ? nullptr : *found;
}

}  // namespace

ENGINE_TYPE(EventCamera, Component) {
  type.Field("picking", &EventCamera::picking).Field("eventReceiverMask", &EventCamera::eventReceiverMask);
}

std::optional<Vector2> IntersectPlaneOf(const Transform& space, const Ray& ray) {
  const auto distance = Plane::Through(space.GetPosition(), space.Forward()).Raycast(ray);
  const Vector3 scale = space.GetWorldScale();
  if (!distance || scale.x == 0 || scale.y == 0) return std::nullopt;
  return space.InverseTransformPoint(ray.PointAt(*distance)).XY();
}

void EventCamera::All(std::vector<Ref<EventCamera>>& cameras) {
  cameras.assign(EnabledList<EventCamera>::Items().begin(), EnabledList<EventCamera>::Items().end());
  StableSort(cameras, AskingOrder);
}

Ref<EventCamera> EventCamera::First() {
  return FirstAsked([](const Ref<EventCamera>&) { return true; });
}

Ref<EventCamera> EventCamera::ForLayer(int layer) {
  return FirstAsked([layer](const Ref<EventCamera>& eventCamera) {
    const Ref<Camera> camera = eventCamera->GetCamera();
    return camera && camera->cullingMask.Contains(layer);
  });
}

Ref<Camera> EventCamera::GetCamera() const { return GetComponent<Camera>(); }

std::optional<TouchHit> EventCamera::Pick(Vector2 screenPosition) const {
  const Ref<Camera> camera = GetCamera();
  if (!camera || !camera->IsEnabled() || !camera->PixelRect().Contains(screenPosition)) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screenPosition);
  const float reach = camera->farClipPlane - camera->nearClipPlane;
  const LayerMask mask = camera->cullingMask & eventReceiverMask;

  if (picking == Picking::World) {
    const auto hit = Physics::Raycast(ray, reach, mask);
    return hit ? std::optional(ToTouchHit(*hit)) : std::nullopt;
  }

  Foremost foremost;
  if (Is2D()) {
    OfferFlatColliders(ray, mask, foremost);
  } else {
    for (const RayHit& hit : Physics::RaycastAll(ray, reach, mask)) foremost.Offer(ToTouchHit(hit));
  }
  return foremost.Found();
}

void EventCamera::Enabled() { EnabledList<EventCamera>::Join(*this); }

void EventCamera::Disabled() { EnabledList<EventCamera>::Leave(*this); }

}  // namespace engine
