/*
 * Makes UI components, with their records and enums, reachable from scripts. Each block ties the
 * names that scripts use to members of one C++ type, and holds no state of its own. The compiler
 * checks the member pointers but not the quoted names, so a renamed member shows up here as a
 * build error, while a changed string only shows up in the scripts that still use the old one.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/character_info_ui_handler.hpp"
#include "ui/hud/texts/hud_text.hpp"
#include "ui/input/control_helpers.hpp"
#include "ui/input/ui_custom_drag_drop_item.hpp"
#include "ui/layout/ui_wrap_content.hpp"
#include "ui/widgets/html_manager.hpp"
#include "ui/widgets/ui_animated_slides.hpp"
#include "ui/widgets/ui_avatar.hpp"
#include "ui/widgets/ui_close_mask.hpp"

namespace quillmoor {

// `DescribedFields` brings in the fields that the type already describes to the engine; the rows
// after it add members by hand, here two fields, a property and the functions.
SCRIPT_CLASS(UIFollowTarget) {
  type.DescribedFields()
      .Field("onChange", &UIFollowTarget::onChange)
      .Field("visibleStatusHandler", &UIFollowTarget::visibleStatusHandler)
      .Property("isVisible", &UIFollowTarget::isVisible)
      .Function("UpdateOnce", &UIFollowTarget::UpdateOnce)
      .Function("CalcTargetPosition", &UIFollowTarget::CalcTargetPosition)
      .Function("GetLocalPosition", &UIFollowTarget::GetLocalPosition);
}

// There is no `DescribedFields` here, so this block offers scripts just the rows it lists. Two of
// them share the name "Add": the first picks the member overload that starts with a number, the
// second wraps the one that starts with a text.
SCRIPT_CLASS(HUDText) {
  type.Property("isVisible", &HUDText::isVisible)
      .Function("Add", Overload<float, std::optional<Color>, float, std::optional<int>>(&HUDText::Add))
      // Nil is nothing to show, not an empty text.
      .Function("Add", [](HUDText& self, const std::optional<std::string>& text, std::optional<Color> color,
                          float stayDuration, std::optional<int> size) {
        // An empty string still counts as a value and is passed on to `HUDText::Add`; without the
        // test, a nil would be dereferenced as an empty optional.
        if (text) self.Add(*text, color, stayDuration, size);
      });
}

// The enum gets an entry of its own, apart from the class it is nested in; the same goes for the
// other nested enums and records below.
SCRIPT_ENUM(CharacterInfoUIHandler::HpDisplayMode);
SCRIPT_CLASS(CharacterInfoUIHandler) {
  type.DescribedFields()
      .Function("SetLuaHandler", &CharacterInfoUIHandler::SetLuaHandler)
      .Function("SetCharacter", &CharacterInfoUIHandler::SetCharacter)
      .Function("SetPlayerHpColorByFaction", &CharacterInfoUIHandler::SetPlayerHpColorByFaction)
      .Function("SetHPBarBase", &CharacterInfoUIHandler::SetHPBarBase);
}

// Only setting and clearing the listener is open to scripts through this block.
SCRIPT_CLASS(HTMLManager) {
  type.Function("SetLinkListener", &HTMLManager::SetLinkListener)
      .Function("ClearLinkListener", &HTMLManager::ClearLinkListener);
}

SCRIPT_CLASS(UIMoveToNpc) {
  type.DescribedFields().Function("Run", &UIMoveToNpc::Run).Function("RunImmediately", &UIMoveToNpc::RunImmediately);
}

// `itemData` is bound as a property and `SetItemData` as a function beside it, while `isSlot` and
// the callback are bound as plain fields.
SCRIPT_CLASS(UICustomDragDropItem) {
  type.Field("isSlot", &UICustomDragDropItem::isSlot)
      .Field("onItemDataUpdated", &UICustomDragDropItem::onItemDataUpdated)
      .Property("itemData", &UICustomDragDropItem::itemData)
      .Function("SetItemData", &UICustomDragDropItem::SetItemData)
      .Function("SetInteractable", &UICustomDragDropItem::SetInteractable);
}

SCRIPT_ENUM(UICloseMask::UIType);
SCRIPT_CLASS(UICloseMask) {
  type.DescribedFields()
      .Field("onClose", &UICloseMask::onClose)
      .Property("uiType", &UICloseMask::uiType)
      .Property("uiName", &UICloseMask::uiName)
      .Function("Close", &UICloseMask::Close);
}

SCRIPT_CLASS(UIWrapContent) {
  type.DescribedFields()
      .Field("onInitializeItem", &UIWrapContent::onInitializeItem)
      .Function("SortBasedOnScrollMovement", &UIWrapContent::SortBasedOnScrollMovement)
      .Function("SortAlphabetically", &UIWrapContent::SortAlphabetically)
      .Function("WrapContent", &UIWrapContent::WrapContent)
      .Function("FocusByRealIndex", &UIWrapContent::FocusByRealIndex);
}

// These three records add nothing by hand, so a field added to one of their descriptions needs no
// new row here.
SCRIPT_CLASS(UIAvatarBehavior::CameraAction) { type.DescribedFields(); }
SCRIPT_CLASS(UIAvatarBehavior::CharacterAction) { type.DescribedFields(); }
SCRIPT_CLASS(UIAvatarBehavior::Action) { type.DescribedFields(); }
SCRIPT_CLASS(UIAvatarBehavior) {
  // `actions` has a row of its own beside the described fields, as the callbacks of the other
  // classes have.
  type.DescribedFields()
      .Field("actions", &UIAvatarBehavior::actions)
      .Function("ExecuteAction", &UIAvatarBehavior::ExecuteAction);
}

SCRIPT_ENUM(UIAnimatedSlides::Direction);
SCRIPT_CLASS(UIAnimatedSlides) {
  type.DescribedFields()
      .Field("tweener", &UIAnimatedSlides::tweener)
      .Field("table", &UIAnimatedSlides::table)
      .Field("onFinished", &UIAnimatedSlides::onFinished);
}

}  // namespace quillmoor
