#pragma once

#include "engine/core/math/geometry.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Camera;
class Widget;

namespace WidgetTools {

/// The camera that draws `layer`: an event camera if one does, else the main camera, else any enabled one.
Ref<Camera> FindCameraForLayer(int layer);

/// A new object under `parent`, on its layer, with an identity local placement. Without a parent it is top-level.
Ref<SceneObject> AddChild(Ref<SceneObject> parent);
/// The same with a copy of `source`, all of which takes the parent's layer. None without a source.
Ref<SceneObject> AddChild(Ref<SceneObject> parent, Ref<SceneObject> source);

template <class T>
Ref<T> GetOrAdd(SceneObject& object) {
  const Ref<T> existing = object.GetComponent<T>();
  return existing ? existing : object.AddComponent<T>();
}

/// One more than the greatest depth among the active widgets on and below `object`; 0 when there are none.
int NextDepth(const SceneObject& object);
/// Gives `widget` the next depth among all that lie beside it and below its parent, and shows its object: how a
/// pooled widget comes back in front. Many widgets shown so under one parent in a row take one walk over it in all.
void ShowInFront(Widget& widget);

/// A new child with a widget of class `T`, in front of the others under `parent`.
template <class T>
Ref<T> AddWidget(SceneObject& parent) {
  const int depth = NextDepth(parent);
  const Ref<SceneObject> child = AddChild(parent);
  const Ref<T> widget = child->AddComponent<T>();
  child->SetName(std::string(widget->GetType().name));
  widget->SetDepth(depth);
  return widget;
}

/// Gives the object a box collider round its widget, unless it has one: a flat one, or a 3D one when the event camera
/// of its layer picks those.
void AddCollider(SceneObject& object);

/// The object's colliders, flat or not.
std::vector<Ref<Component>> GetColliders(const SceneObject& object);

/// The box, in the space of `relativeTo`, round the enabled widgets on and below `content`. A clipping panel below
/// `content` counts with its region in place of its widgets. Empty, at the origin, when there are none.
Bounds CalculateBounds(const Transform& relativeTo, const Transform& content, bool includeInactive = false);
inline Bounds CalculateBounds(const Transform& content) { return CalculateBounds(content, content); }

/// A factor for whoever plays UI sounds.
float GetSoundVolume();
void SetSoundVolume(float volume);

}  // namespace WidgetTools
}  // namespace engine
