#pragma once

#include "engine/core/value.hpp"
#include "engine/widgets/controls/drag_drop_item.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// An item whose dragged copy carries its data to a slot. Between two slots the data is swapped.
class UICustomDragDropItem : public DragDropItem {
 public:
  UICustomDragDropItem() { cloneOnDrag = true; }

  const Value& itemData() const { return itemData_; }
  void SetItemData(Value data);
  void SetInteractable(bool value) { interactable = value; }

  bool isSlot = false;
  Delegate<void(Value data)> onItemDataUpdated;

 protected:
  void Cloned(DragDropItem& clone) override;
  void Released(Ref<SceneObject> surface) override;

 private:
  Value itemData_;
  Ref<UICustomDragDropItem> origin_;  ///< Of a dragged copy: the item that it was made from.
};

}  // namespace quillmoor
