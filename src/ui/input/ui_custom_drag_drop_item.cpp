/*
 * Moves data when a dragged copy is released on a slot: Cloned links the copy to its source, and
 * Released follows that link to read the source and, where it is a slot too, to write back to it.
 */
#include "ui/input/ui_custom_drag_drop_item.hpp"

#include "engine/core/contain.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

ENGINE_TYPE(UICustomDragDropItem, DragDropItem) { type.Field("isSlot", &UICustomDragDropItem::isSlot); }

void UICustomDragDropItem::SetItemData(Value data) {
  itemData_ = data;
  CommonExtern::SafeCall(onItemDataUpdated, data);
}

void UICustomDragDropItem::Cloned(DragDropItem& clone) { static_cast<UICustomDragDropItem&>(clone).origin_ = this; }

void UICustomDragDropItem::Released(Ref<SceneObject> surface) {
  const auto slot = surface ? surface->GetComponent<UICustomDragDropItem>() : nullptr;
  if (cloneOnDrag && origin_ && slot && slot->isSlot) {
    // A failing script must not leave the copy on the screen.
    Contain([&] {
      // Kept before the slot is overwritten, or the swap would return the source's own data.
      const Value replaced = slot->itemData_;
      slot->SetItemData(origin_->itemData_);
      if (origin_ && origin_->isSlot) origin_->SetItemData(replaced);
    });
  }
  DragDropItem::Released(surface);
}

}  // namespace quillmoor
