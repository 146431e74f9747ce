#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Switches colliders with the toggle on its object.
class UIToggledCollider : public Component {
 public:
  void Created() override;

  std::vector<Ref<Component>> activate;    ///< Colliders, flat or not, that are on while the toggle is.
  std::vector<Ref<Component>> deactivate;  ///< Those that are on while it is off.

 private:
  void OnToggled();
};

/// A button that sends the hero to an NPC of the hub.
class UIMoveToNpc : public Component {
 public:
  /// Once, after this frame's updates, however often it is called.
  void Run() { isDirty_ = true; }
  /// Stops the hero and raises "OnMoveToNpc".
  void RunImmediately();

  void Created() override;
  void LateTick() override;

  std::string npcName;
  std::string enableUIName;  ///< The screen to open on arrival.
  bool autoBindButton = true;

 private:
  bool isDirty_ = false;
};

/// Calls back when the text input on its object is submitted.
class UIInputHelper : public Component {
 public:
  void FirstTick() override;

  Delegate<void()> onSubmit;
};

/// Has the scripts open a page of rules when its object is clicked.
class LoadRuleUIOnClick : public Component {
 public:
  void OnClick();

  std::string ruleID;
};

}  // namespace quillmoor
