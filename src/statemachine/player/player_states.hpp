#pragma once

#include "statemachine/states/movement/move_to_state.hpp"

namespace quillmoor {

class InteractiveObject;
class Player;

/// Turns the hero to the object within its reach and uses that. A replica only plays the clip.
class PlayerInteractState : public CharacterBaseState {
 public:
  bool endOnCompleted = false;  ///< Finishes as soon as the object reports that it is done.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  Ref<Player> player_;
  Ref<InteractiveObject> interObj_;
  bool completed_ = false;
};

/// Walks the hero up to a scene object.
class PlayerMoveToState : public MoveToState {
 public:
  /// The callback comes only when the hero arrives.
  void Setup(const SceneObject& self, SceneObject& target, Delegate<void()> finishCallback);

  float distanceThreshold = 1.5f;  ///< The gap to leave between the two bodies.

 protected:
  void OnMoveToCompleted(bool reached) override;

 private:
  Delegate<void()> finishCallback_;
};

/// Turns the character against the facing of its last attacker.
class PlayerArmorBrokenState : public CharacterBaseState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
};

}  // namespace quillmoor
