/*
 * Holds the shared groundwork of effect logics: finding the components they work on, deciding
 * whether they are available, and timing cooldowns. Setup fills the references first; OnStart and
 * the availability checks build on them.
 */
#include "statuseffects/logics/base_sub_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(BaseSubLogic, Component) {}
ENGINE_TYPE(CharacterBaseLogic, BaseSubLogic) {}

ENGINE_TYPE(CharacterCooldownLogic, CharacterBaseLogic) {
  type.Field("logicCooldownTime", &CharacterCooldownLogic::logicCooldownTime)
      .Field("startWithCooldown", &CharacterCooldownLogic::startWithCooldown);
}

bool BaseSubLogic::Setup(SceneObject& go, StatusEffect& effect) {
  owner_ = go;
  fsm_ = go.GetComponent<AIBehaviors>();
  statusEffect_ = effect;
  return true;
}

bool CharacterBaseLogic::Setup(SceneObject& go, StatusEffect& effect) {
  BaseSubLogic::Setup(go, effect);
  character_ = go.GetComponent<FightableCharacter>();
  // Stays empty if the effect has no maker or the maker is not a fighter; neither makes the setup
  // fail.
  maker_ = effect.maker() ? effect.maker()->GetComponent<FightableCharacter>() : nullptr;
  return character_ && !character_->isDead;
}

bool CharacterBaseLogic::IsAvailable() { return character_ && character_->interactive() && !character_->isDead; }

bool CharacterBaseLogic::IsAvailableIgnoreInteractive() { return character_ && !character_->isDead; }

// A target of 0 means ready at once, and setting it here clears a cooldown left from an earlier
// application. The row is read first, so that a starting cooldown uses its time.
void CharacterCooldownLogic::OnStart() {
  if (const StatusEffectData* row = effectData()) logicCooldownTime = row->logicCooldownTime;
  targetTime_ = 0.0f;
  if (startWithCooldown) ResetCooldown();
}

void CharacterCooldownLogic::ResetCooldown() { targetTime_ = Time::Now() + logicCooldownTime; }

bool CharacterCooldownLogic::IsCooldownFinished() const { return Time::Now() >= targetTime_; }

}  // namespace quillmoor
