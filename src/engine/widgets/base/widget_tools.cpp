#include "engine/widgets/base/widget_tools.hpp"

#include <algorithm>
#include <cstdint>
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

/// The greatest depth below one object, as last found, and the revisions of the trees and of the depths that it was
/// found at. Floating texts ask for it under one parent many times a frame, so a finding that nothing has touched since
/// is given again in place of a walk over all of the widgets there.
struct DeepestFound {
  bool Holds(const SceneObject& object) const {
    return objectId == object.GetInstanceId() && tree == SceneObject::TreeRevision() &&
           depths == Widget::DepthRevision();
  }

  std::uint32_t objectId = 0;
  std::uint64_t tree = 0;
  std::uint64_t depths = 0;
  std::optional<int> deepest;
};

DeepestFound lastFound;

/// This walk allocates nothing.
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
  if (!lastFound.Holds(object)) {
    std::optional<int> deepest;
    FindDeepest(object, deepest);
    lastFound = {object.GetInstanceId(), SceneObject::TreeRevision(), Widget::DepthRevision(), deepest};
  }
  return lastFound.deepest ? std::min(*lastFound.deepest, std::numeric_limits<int>::max() - 1) + 1 : 0;
}

void ShowInFront(Widget& widget) {
  SceneObject& object = widget.GetObject();
  const Ref<Transform> parent = object.GetTransform().GetParent();
  // A root has nothing beside it to come in front of.
  if (!parent) return object.SetActive(true);

  const int depth = NextDepth(parent->GetObject());
  const std::uint64_t tree = SceneObject::TreeRevision(), depths = Widget::DepthRevision();
  const bool hidden = !object.IsActiveSelf(), moved = widget.GetDepth() != depth;
  widget.SetDepth(depth);
  object.SetActive(true);
  // These two changes put this widget in front of all the others there and touch nothing else. Should the hooks that
  // showing it runs have changed anything more, the revisions have moved further, and the next caller walks again.
  if (SceneObject::TreeRevision() == tree + (hidden ? 1 : 0) && Widget::DepthRevision() == depths + (moved ? 1 : 0) &&
      lastFound.objectId == parent->GetObject().GetInstanceId()) {
    lastFound = {lastFound.objectId, SceneObject::TreeRevision(), Widget::DepthRevision(),
                 std::max(depth, lastFound.deepest.value_or(depth))};
  }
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
