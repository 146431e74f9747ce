#pragma once

#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/fighting/attack_target_info.hpp"

namespace quillmoor {

class GuardianPet;

/// The attack of a guardian pet. It finishes as soon as the pet, its owner or the target is no longer valid.
/// Like any attack it needs a fighter, which a `GuardianPet` is not: the object must carry one before the pet.
class AttackStateGPet : public AttackStateEx {
 public:
  /// Before entry: the state does not look for a target itself.
  void SetTarget(Ref<FightableCharacter> target) { aim_.target = target; }

  Ref<FightableCharacter> GetAttackTarget() override { return aim_.target; }
  Vector3 GetAttackTargetInitPos() override { return aim_.targetInitialPos; }

  // Saved with the state, but not read.
  CharacterFindMode targetFindMode = CharacterFindMode::Closest;
  float targetFindRadius = 10000.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;

 private:
  Ref<GuardianPet> pet_;
  AttackTargetInfo aim_;
};

}  // namespace quillmoor
