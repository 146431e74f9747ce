#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A trigger volume that raises "OnTriggerEnter" and "OnTriggerExit" with its id, for every hero that is not an NPC.
class EventTrigger : public Component {
 public:
  void TriggerEntered(Collider& other) override;
  void TriggerExited(Collider& other) override;

  int triggerID = 0;
};

/// Has the scripts offer a prompt while the local hero is near, until the player has used it once.
class ProximityTrigger : public Component {
 public:
  /// The scripts call this when the prompt is used.
  virtual void OnTriggered() { isTriggered_ = true; }
  bool isTriggered() const { return isTriggered_; }

  void Tick() override;

  float checkRadius = 1.0f;

 protected:
  virtual void ShowPrompt(Delegate<void()> onUsed) const = 0;

 private:
  bool isTriggered_ = false;
  bool isInRange_ = false;
};

/// Using the prompt raises the event of this name.
class EventActionTrigger : public ProximityTrigger {
 public:
  void OnTriggered() override;

  std::string eventID;

 protected:
  void ShowPrompt(Delegate<void()> onUsed) const override;
};

class TipActionTrigger : public ProximityTrigger {
 public:
  std::string tipID;
  bool blocked = false;

 protected:
  void ShowPrompt(Delegate<void()> onUsed) const override;
};

class DialogueActionTrigger : public ProximityTrigger {
 public:
  std::string dialogueID;

 protected:
  void ShowPrompt(Delegate<void()> onUsed) const override;
};

}  // namespace quillmoor
