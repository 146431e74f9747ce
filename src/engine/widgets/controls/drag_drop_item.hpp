#pragma once

#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// An object that can be dragged about, in front of all panels and unclipped, and let go over another.
class DragDropItem : public Component {
 public:
  bool IsBeingDragged() const { return static_cast<bool>(dragLayer_); }

  bool interactable = true;
  bool cloneOnDrag = false;  ///< A copy is dragged while the item stays.

 protected:
  void Disabled() override;

  /// Called on the item when its copy has been made.
  virtual void Cloned(DragDropItem& clone);
  /// Called on what was dragged, with the object under the finger if there is one. A copy is destroyed here; the item
  /// itself goes back to where it was, unless it has been given another parent.
  virtual void Released(Ref<SceneObject> surface);

 private:
  ENGINE_DESCRIBED(DragDropItem);

  void OnDragStart();
  void OnDrag(Vector2 delta);
  void OnDragEnd();
  void Lift();

  Ref<DragDropItem> dragged_;  ///< This item or its copy, while a finger holds it.
  Vector2 grip_;               ///< From the finger to the dragged object, in the drag layer's space.

  bool isClone_ = false;
  Ref<SceneObject> dragLayer_;
  Ref<Transform> homeParent_;
  Vector3 homePosition_;
  int homeIndex_ = 0;
  std::vector<Ref<Component>> mutedColliders_;
};

}  // namespace engine
