/*
 * Exposes the tutorial's controls to scripts: events, enabling of UI, scroll views, effects and
 * the mask. The entries bind members of UITutorial directly, except FindUIObject, which ignores
 * the tutorial object and passes its arguments on to UIUtils.
 */
#include "engine/script/binding.hpp"
#include "ui/tutorial/ui_tutorial.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {

SCRIPT_CLASS(UITutorial) {
  // The strings are the names that scripts use, so they must stay as they are when a C++ member is
  // renamed.
  type.Function("Reset", &UITutorial::Reset)
      .Function("FindUIObject",
                [](UITutorial&, std::string_view root, std::string_view path, bool ignoreInactive,
                   bool logErrorOnMiss) { return UIUtils::FindUIObject(root, path, ignoreInactive, logErrorOnMiss); })
      .Function("AddEvent", &UITutorial::AddEvent)
      .Function("RemoveEvent", &UITutorial::RemoveEvent)
      .Function("ListenCharacterStateEventOnce", &UITutorial::ListenCharacterStateEventOnce)
      .Function("ListenCharacterArmorBrokenOnce", &UITutorial::ListenCharacterArmorBrokenOnce)
      .Function("EnableUI", &UITutorial::EnableUI)
      .Function("DisableUI", &UITutorial::DisableUI)
      .Function("FocusItemOfScrollView", &UITutorial::FocusItemOfScrollView)
      .Function("SetScrollViewDrag", &UITutorial::SetScrollViewDrag)
      .Function("PlayUIFX", &UITutorial::PlayUIFX)
      .Function("StopUIFX", &UITutorial::StopUIFX)
      .Function("ShowMask", &UITutorial::ShowMask)
      .Function("CloseMask", &UITutorial::CloseMask)
      .Field("fxDepth", &UITutorial::fxDepth);
}

}  // namespace quillmoor
