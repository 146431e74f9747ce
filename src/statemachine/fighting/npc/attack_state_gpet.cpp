/*
 * Settles whom a pet's attack is aimed at and where that target stood at entry. The simulating
 * side uses the target given through `SetTarget` and writes it to the entry parameters, while a
 * replica takes target and position from the parameters it receives.
 */
#include "statemachine/fighting/npc/attack_state_gpet.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "characters/npc/guardian_pet.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(AttackStateGPet, AttackStateEx) {
  type.Field("targetFindMode", &AttackStateGPet::targetFindMode)
      .Field("targetFindRadius", &AttackStateGPet::targetFindRadius);
}

void AttackStateGPet::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackStateEx::Init(fsm, param);
  if (isReplica()) {
    const AttackTargetInfo received = param ? AttackTargetInfo::Read(*param) : AttackTargetInfo();
    // This replaces anything `SetTarget` stored; without parameters the target is empty, and
    // `PreAction` returns false.
    aim_.target = received.target;
    if (aim_.target) aim_.targetInitialPos = received.targetInitialPos;
  } else if (FindRequired(pet_, fsm, *this)) {
    if (aim_.target) aim_.targetInitialPos = aim_.target->GetTransform().GetPosition();
    aim_.WriteTarget(initParam);
  }
}

bool AttackStateGPet::PreAction(AIBehaviors& fsm) {
  return AttackStateEx::PreAction(fsm) && UtilEx::IsValid(pet_) && UtilEx::IsValid(pet_->owner) &&
         UtilEx::IsValid(aim_.target);
}

}  // namespace quillmoor
