#include "engine/widgets/input/event_camera.hpp"

#include <algorithm>
#include <compare>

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
  explicit DrawRank(const SceneObject& object) {
    if (const auto owner = object.GetComponentInParent<Panel>()) panel = owner->GetDrawRank();
    const auto widget = object.GetComponent<Widget>();
    depth = widget ? widget->GetDepth() : std::max(WidgetTools::NextDepth(object) - 1, 0);
    for (Ref<Transform> node = object.GetTransform(); node; node = node->GetParent()) {
      siblingPath.insert(siblingPath.begin(), node->GetSiblingIndex());
    }
  }

  auto operator<=>(const DrawRank&) const = default;

  std::pair<int, std::uint32_t> panel;
  int depth = 0;
  std::vector<int> siblingPath;
};

bool IsShown(const TouchHit& hit) {
  const auto panel = hit.object->GetComponentInParent<Panel>();
  return !panel || (panel->IsEnabled() && panel->GetFinalAlpha() > kFadedOut && panel->Shows(hit.point));
}

std::vector<TouchHit> HitFlatColliders(const Ray& ray, LayerMask mask) {
  std::vector<TouchHit> hits;
  for (const Ref<FlatCollider>& collider : FlatCollider::All()) {
    if (!mask.Contains(collider->GetObject().GetLayer())) continue;
    const auto point = IntersectPlaneOf(collider->GetTransform(), ray);
    if (!point || !collider->GetArea().Contains(*point)) continue;
    hits.push_back({collider->GetObject(), collider->GetTransform().TransformPoint(Vector3::FromXY(*point))});
  }
  return hits;
}

TouchHit ToTouchHit(const RayHit& hit) { return {hit.collider->GetObject(), hit.point}; }

/// The last drawn first. An overlay is drawn after its base camera, whatever its depth.
std::pair<bool, float> AskingOrder(const Ref<EventCamera>& eventCamera) {
  const Ref<Camera> camera = eventCamera->GetCamera();
  return {!camera || camera->renderType == CameraRenderType::Base, camera ? -camera->depth : 0};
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

std::vector<Ref<EventCamera>> EventCamera::All() {
  std::vector<Ref<EventCamera>> cameras = EnabledList<EventCamera>::Items();
  StableSort(cameras, AskingOrder);
  return cameras;
}

Ref<EventCamera> EventCamera::ForLayer(int layer) {
  for (const Ref<EventCamera>& eventCamera : All()) {
    const Ref<Camera> camera = eventCamera->GetCamera();
    if (camera && camera->cullingMask.Contains(layer)) return eventCamera;
  }
  return nullptr;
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

  std::vector<TouchHit> hits;
  if (Is2D()) {
    hits = HitFlatColliders(ray, mask);
  } else {
    for (const RayHit& hit : Physics::RaycastAll(ray, reach, mask)) hits.push_back(ToTouchHit(hit));
  }
  std::erase_if(hits, [](const TouchHit& hit) { return !IsShown(hit); });
  if (hits.empty()) return std::nullopt;
  return std::ranges::max(hits, {}, [](const TouchHit& hit) { return DrawRank(*hit.object); });
}

void EventCamera::Enabled() { EnabledList<EventCamera>::Join(*this); }

void EventCamera::Disabled() { EnabledList<EventCamera>::Leave(*this); }

}  // namespace engine
