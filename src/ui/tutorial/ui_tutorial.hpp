#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class TutorialMask;

/// Carries the tutorial scripts' steps out on the screen; they hear how each ends through "TutorialEvent". Its child
/// "Tutorials" holds the fingers, the hints and the mask.
///
/// An element is a screen's name and a path below it (`UIUtils::FindUIObject`); a missing one is logged and ignored.
/// A condition is the name of a `TutorialEventTrigger::Condition`; any other text throws.
class UITutorial : public Component {
 public:
  /// Switches off everything under "Tutorials".
  void Reset();

  void AddEvent(std::string_view root, std::string_view pos, std::string_view condition, std::string_view eventID);
  void RemoveEvent(std::string_view root, std::string_view pos, std::string_view condition);
  /// For the first entry into any of the states, whose names are joined by ';'.
  void ListenCharacterStateEventOnce(std::string_view characterName, std::string_view stateNames,
                                     std::string tutoEventID);
  void ListenCharacterArmorBrokenOnce(std::string_view characterName, std::string tutoEventID);

  /// Shows the first element and has it follow the second. `reposition` lays out the element, or else its parent.
  void EnableUI(std::string_view pathRoot, std::string_view path, std::string_view posRoot, std::string_view pos,
                bool reposition, bool disableWithPos);
  void DisableUI(std::string_view root, std::string_view path, bool reposition);
  void FocusItemOfScrollView(std::string_view root, std::string_view path);
  void SetScrollViewDrag(std::string_view root, std::string_view path, float dragX, float dragY);

  /// At the object with the path `pos`. One effect plays for each pair of name and path.
  void PlayUIFX(const std::string& fxName, const std::string& pos);
  void StopUIFX(const std::string& fxName, const std::string& pos);

  /// Opens the mask (`TutorialMask::Open`), points the finger at the target, and binds `eventID` to the condition.
  void ShowMask(Ref<SceneObject> target, Ref<SceneObject> maskTarget, Ref<SceneObject> triggerTarget,
                std::string_view finger, std::string_view eventCondition, std::string_view eventID,
                std::string maskEventID, bool disableWithTarget, bool pause, bool fullScreenClick);
  /// Also takes back the fingers and events of every `ShowMask` since the last call.
  void CloseMask();

  void Created() override;

  float fxDepth = 10.0f;  ///< The world z of its effects; read on creation.

 private:
  using FXKey = std::pair<std::string, std::string>;  ///< The effect's name and its place.

  void OnFXArrived(const FXKey& key, Ref<SceneObject> instance);
  void ShowFinger(std::string_view finger, SceneObject& target);

  Plane fxPlane_;
  Ref<Transform> tutoRoot_;
  Ref<TutorialMask> mask_;
  Event<> onMaskClosed_;
  std::map<FXKey, Ref<SceneObject>> fxMap_;  ///< No instance while the effect loads.
};

}  // namespace quillmoor
