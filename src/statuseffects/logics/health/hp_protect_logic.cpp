/*
 * Caps the bearer's HP damage while the effect runs; start and finish must add and remove the same
 * handler.
 */
#include "statuseffects/logics/health/hp_protect_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(HPProtectLogic, CharacterBaseLogic) {
  type.Field("minHP", &HPProtectLogic::minHP)
      .Field("triggerFX", &HPProtectLogic::triggerFX)
      .Field("triggerAudio", &HPProtectLogic::triggerAudio);
}

void HPProtectLogic::OnStart() {
  if (const StatusEffectData* row = effectData()) minHP = row->minHP;
  character_->hpDamageCorrector += {this, &HPProtectLogic::Counteract};
}

void HPProtectLogic::OnFinish() {
  character_->hpDamageCorrector -= {this, &HPProtectLogic::Counteract};
  StopCue();
}

void HPProtectLogic::Counteract(double& amount) {
  // Losses are negative. With minHP 1 and 30 HP the bound is -29, so -50 becomes -29; at or below
  // the floor it is 0.
  const double largestLoss = std::min(0.0, minHP - character_->curHP());
  if (amount >= largestLoss || !IsEffectRunning()) return;
  amount = largestLoss;
  PlayCue(*character_);
}

}  // namespace quillmoor
