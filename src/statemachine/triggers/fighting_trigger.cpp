#include "statemachine/triggers/fighting_trigger.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

Event<const FightContext&>& HitEvent(FightableCharacter& character, FightingTrigger::ListenMode mode) {
  return mode == FightingTrigger::ListenMode::ListenAttacked ? character.onAttacked : character.onAttacking;
}

}  // namespace

ENGINE_TYPE(FightingTrigger, CharacterBaseTrigger) {
  type.Field("listenMode", &FightingTrigger::listenMode)
      .Field("listenAnyAttackType", &FightingTrigger::listenAnyAttackType)
      .Field("listenAttackType", &FightingTrigger::listenAttackType);
}

void FightingTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  SetupListenTarget(fsm);
  if (listenTarget && !std::exchange(isListening_, true)) {
    HitEvent(*listenTarget, listenMode) += {this, &FightingTrigger::OnTriggered};
  }
  triggered_ = false;
}

bool FightingTrigger::Evaluate(AIBehaviors& fsm) {
  if (!listenTarget || !std::exchange(triggered_, false)) return false;
  const bool attacked = listenMode == ListenMode::ListenAttacked;
  if (attacked && listenTarget->isDead) return false;
  const FightContext& hit = attacked ? listenTarget->lastAttackedContext : listenTarget->lastAttackingContext;
  return listenAnyAttackType || hit.attackType == listenAttackType;
}

void FightingTrigger::Destroyed() {
  if (listenTarget) HitEvent(*listenTarget, listenMode) -= {this, &FightingTrigger::OnTriggered};
}

}  // namespace quillmoor
