/*
 * Moves an object, or a copy of it, with the finger and ends the drag by putting it back or
 * destroying it. The item that receives the drag messages keeps the dragged object in `dragged_`;
 * the layer, home place and muted colliders are stored on the dragged object itself, which may be
 * the copy. A drag runs from `OnDragStart` through `Lift` and `OnDrag` to `Released`, which is
 * reached from `OnDragEnd` or, if the item is disabled first, from `Disabled`.
 */
#include "engine/widgets/controls/drag_drop_item.hpp"

#include <limits>

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"

namespace engine {
namespace {

/// A new panel in front of all others, under the outermost panel above `item`, where nothing clips it.
Ref<SceneObject> CreateDragLayer(const Transform& item) {
  Ref<Panel> outermost = item.GetComponentInParent<Panel>();
  while (outermost && outermost->GetParentPanel()) outermost = outermost->GetParentPanel();
  // A panel on the item itself cannot hold the layer, since the item is about to become the
  // layer's child. The item's own parent serves then, as it does when there is no panel.
  const Ref<Transform> parent =
      outermost && !outermost->GetTransform().IsChildOf(item) ? Ref(&outermost->GetTransform()) : item.GetParent();

  const Ref<SceneObject> layer = SceneObject::Create("DragLayer", parent);
  layer->SetLayer(item.GetObject().GetLayer());
  layer->AddComponent<Panel>()->depth = std::numeric_limits<int>::max();
  return layer;
}

}  // namespace

ENGINE_TYPE(DragDropItem, Component) {
  type.Field("interactable", &DragDropItem::interactable)
      .Field("cloneOnDrag", &DragDropItem::cloneOnDrag)
      .Message(WidgetEvent::dragStart, &DragDropItem::OnDragStart)
      .Message(WidgetEvent::drag, &DragDropItem::OnDrag)
      .Message(WidgetEvent::dragEnd, &DragDropItem::OnDragEnd);
}

void DragDropItem::Cloned(DragDropItem&) {}

void DragDropItem::OnDragStart() {
  if (!interactable || !IsActiveAndEnabled() || dragged_) return;

  dragged_ = cloneOnDrag ? Instantiate(Ref(this), GetTransform().GetParent()) : this;
  // Set before anything can end the drag, because `Released` and `Disabled` choose by it between
  // destroying and putting back.
  dragged_->isClone_ = cloneOnDrag;
  dragged_->Lift();

  WidgetTouch& touch = WidgetInput::CurrentTouch();
  touch.canClick = false;
  // The point of the press, not of the finger now, so the object does not lag by the distance
  // moved before the drag began. With the object at x 100, a press at 90 and the finger now at 96,
  // the grip is 10 and the next `OnDrag` puts the object at 106. It needs the layer, so `Lift`
  // comes first.
  const auto pressPoint = WidgetInput::TouchPointIn(dragged_->dragLayer_->GetTransform(), -touch.totalDelta);
  grip_ = pressPoint ? dragged_->GetTransform().GetLocalPosition().XY() - *pressPoint : Vector2::zero;
  if (cloneOnDrag) Cloned(*dragged_);
}

void DragDropItem::Lift() {
  Transform& transform = GetTransform();
  // The home place is read before the change of parent, as all three values are relative to the
  // old one.
  homeParent_ = transform.GetParent();
  homePosition_ = transform.GetLocalPosition();
  homeIndex_ = transform.GetSiblingIndex();
  dragLayer_ = CreateDragLayer(transform);
  transform.SetParent(dragLayer_->GetTransform());

  // The finger must find what lies under the item.
  for (const Ref<Transform>& node : GetComponentsInChildren<Transform>()) {
    for (const Ref<Component>& collider : WidgetTools::GetColliders(node->GetObject())) {
      // Only colliders that were on are remembered, so those that were already off stay off after
      // the drag.
      if (collider->IsEnabled()) mutedColliders_.push_back(collider);
      collider->SetEnabled(false);
    }
  }
}

void DragDropItem::OnDrag(Vector2) {
  if (!dragged_ || !dragged_->dragLayer_) return;
  Transform& transform = dragged_->GetTransform();
  if (const auto point = WidgetInput::TouchPointIn(dragged_->dragLayer_->GetTransform())) {
    transform.SetLocalPosition(Vector3::FromXY(*point + grip_, transform.GetLocalPosition().z));
  }
}

void DragDropItem::OnDragEnd() {
  // Cleared before the call, so that a `Disabled` during `Released` does not release the object a
  // second time.
  if (const Ref<DragDropItem> dragged = std::exchange(dragged_, nullptr)) {
    dragged->Released(WidgetInput::CurrentTouch().over);
  }
}

void DragDropItem::Disabled() {
  // A copy that is destroyed in mid-drag is never released.
  if (isClone_) Destroy(dragLayer_);
  if (const Ref<DragDropItem> dragged = std::exchange(dragged_, nullptr)) dragged->Released(nullptr);
}

void DragDropItem::Released(Ref<SceneObject>) {
  // Taking the layer out of the member makes a second call return at once.
  const Ref<SceneObject> layer = std::exchange(dragLayer_, nullptr);
  if (!layer) return;
  Destroy(layer);
  if (isClone_) return Destroy(GetObject());

  for (const Ref<Component>& collider : std::exchange(mutedColliders_, {})) {
    if (collider) collider->SetEnabled(true);
  }
  // An item whose parent has gone in the meantime goes with the layer.
  Transform& transform = GetTransform();
  // An override may give the item a new parent before it calls this; the item then stays there.
  // The id tells a top-level item, whose home has id 0, from one whose parent was destroyed.
  if (transform.GetParent() != &layer->GetTransform() || (homeParent_.Id() != 0 && !homeParent_)) return;
  // The parent comes first, since sibling index and local position count within it.
  transform.SetParent(homeParent_);
  transform.SetSiblingIndex(homeIndex_);
  transform.SetLocalPosition(homePosition_);
}

}  // namespace engine
