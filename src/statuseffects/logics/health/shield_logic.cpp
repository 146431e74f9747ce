/*
 * Sizes a pool once, at the start, and lets the bearer's shield corrector drain it hit by hit.
 */
#include "statuseffects/logics/health/shield_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(ShieldLogic, CharacterBaseLogic) {
  type.Field("value", &ShieldLogic::value)
      .Field("valueAsPercentage", &ShieldLogic::valueAsPercentage)
      .Field("triggerFX", &ShieldLogic::triggerFX)
      .Field("triggerAudio", &ShieldLogic::triggerAudio);
}

void ShieldLogic::OnStart() {
  if (const StatusEffectData* row = effectData()) {
    value = row->damageCounteraction;
    valueAsPercentage = true;
  }
  // A row's 0.2 with 1000 maximum HP gives 200; later changes of the maximum do not resize the
  // pool.
  maxShield = remainShield = valueAsPercentage ? character_->maxHP() * value : value;
  character_->shieldDamageCorrector += {this, &ShieldLogic::Absorb};
}

void ShieldLogic::OnFinish() {
  character_->shieldDamageCorrector -= {this, &ShieldLogic::Absorb};
  StopCue();
}

void ShieldLogic::Absorb(double& damage, std::string_view& buffName) {
  if (damage <= 0.0 || !IsEffectRunning()) return;
  buffName = effectName();
  PlayCue(*character_);
  // With 30 left, a hit of 50 loses 30 and passes on 20; with 80 left it becomes 0 and 30 remain.
  const double absorbed = Math::Clamp(remainShield, 0.0, damage);
  remainShield -= absorbed;
  damage -= absorbed;
}

}  // namespace quillmoor
