#include "engine/widgets/base/widget_tools.hpp"

#include <optional>

#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/input/event_camera.hpp"
#include "engine/widgets/input/flat_collider.hpp"

namespace engine::WidgetTools {
namespace {

float soundVolume = 1;

void SetLayerBelow(Transform& transform, int layer) {
  transform.GetObject().SetLayer(layer);
  for (const Ref<Transform>& child : transform.GetChildren()) SetLayerBelow(*child, layer);
}

struct BoundsCollector {
  void Add(const WidgetRect& rect) {
    const Area own = rect.GetAreaIn(&space);
    area = area ? area->Joined(own) : own;
  }

  void Visit(const Transform& node, bool isTop) {
    if (!isTop && !includeInactive && !node.GetObject().IsActiveSelf()) return;
    if (const auto panel = node.GetComponent<Panel>(); panel && !isTop && panel->IsClipping()) return Add(*panel);

    for (Component* component : node.GetObject().Components()) {
      const Widget* widget = Cast<Widget>(component);
      if (widget && widget->IsEnabled()) Add(*widget);
    }
    for (const Transform* child : node.Children()) Visit(*child, false);
  }

  const Transform& space;
  bool includeInactive;
  std::optional<Area> area;
};

/// Callers may ask for the next depth many times a frame, so this walk allocates nothing.
void FindDeepest(const SceneObject& object, std::optional<int>& deepest) {
  for (Component* component : object.Components()) {
    if (const Widget* widget = Cast<Widget>(component)) {
      deepest = std::max(widget->GetDepth(), deepest.value_or(widget->GetDepth()));
    }
  }
  for (const Transform* child : object.GetTransform().Children()) {
    if (child->GetObject().IsActiveSelf()) FindDeepest(child->GetObject(), deepest);
  }
}

}  // namespace

Ref<Camera> FindCameraForLayer(int layer) {
  if (const auto eventCamera = EventCamera::ForLayer(layer)) return eventCamera->GetCamera();
  if (const auto main = Camera::Main(); main && main->cullingMask.Contains(layer)) return main;
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->cullingMask.Contains(layer)) return camera;
  }
  return nullptr;
}

Ref<SceneObject> AddChild(Ref<SceneObject> parent) {
  if (!parent) return SceneObject::Create();
  const Ref<SceneObject> child = SceneObject::Create("SceneObject", parent->GetTransform());
  child->SetLayer(parent->GetLayer());
  return child;
}

Ref<SceneObject> AddChild(Ref<SceneObject> parent, Ref<SceneObject> source) {
  if (!source) return nullptr;
  if (!parent) return Instantiate(source);

  const Ref<SceneObject> child = Instantiate(source, parent->GetTransform());
  if (child) {
    child->GetTransform().SetLocalPose({}, {}, Vector3::one);
    SetLayerBelow(child->GetTransform(), parent->GetLayer());
  }
  return child;
}

int NextDepth(const SceneObject& object) {
  std::optional<int> deepest;
  FindDeepest(object, deepest);
  return deepest ? std::min(*deepest, std::numeric_limits<int>::max() - 1) + 1 : 0;
}

void AddCollider(SceneObject& object) {
  if (GetColliders(object).empty()) {
    const Ref<EventCamera> camera = EventCamera::ForLayer(object.GetLayer());
    if (camera && !camera->Is2D()) {
      object.AddComponent<BoxCollider>()->SetTrigger(true);
    } else {
      object.AddComponent<FlatCollider>();
    }
  }
  if (const auto widget = object.GetComponent<Widget>()) {
    widget->autoResizeCollider = true;
    widget->ResizeCollider();
  }
}

std::vector<Ref<Component>> GetColliders(const SceneObject& object) {
  std::vector<Ref<Component>> colliders;
  for (Component* component : object.Components()) {
    if (Cast<FlatCollider>(component) || Cast<Collider>(component)) colliders.emplace_back(component);
  }
  return colliders;
}

Bounds CalculateBounds(const Transform& relativeTo, const Transform& content, bool includeInactive) {
  BoundsCollector collector{relativeTo, includeInactive, std::nullopt};
  collector.Visit(content, true);
  const Area area = collector.area.value_or(Area{});
  return Bounds::FromMinMax(Vector3::FromXY(area.Min()), Vector3::FromXY(area.Max()));
}

float GetSoundVolume() { return soundVolume; }

void SetSoundVolume(float volume) { soundVolume = volume; }

}  // namespace engine::WidgetTools
