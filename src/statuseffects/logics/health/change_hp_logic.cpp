/*
 * Turns each change that falls due into healing or damage. The base class supplies the timing and
 * the sum over the stacks; ApplyChange scales that by Reference and Coefficient, and the sign
 * decides which way it goes.
 */
#include "statuseffects/logics/health/change_hp_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

ENGINE_TYPE(ChangeHPLogic, ChangeResourceLogic) {
  type.Field("calcBy", &ChangeHPLogic::calcBy)
      .Field("minRemainingHP", &ChangeHPLogic::minRemainingHP)
      .Field("stopOnDamaged", &ChangeHPLogic::stopOnDamaged)
      .Field("allowApplyDefence", &ChangeHPLogic::allowApplyDefence)
      .Field("triggerFX", &ChangeHPLogic::triggerFX)
      .Field("triggerAudio", &ChangeHPLogic::triggerAudio);
}

ChangeHPLogic::ChangeHPLogic() : ChangeResourceLogic(&StatusEffectData::changeHP) {}

void ChangeHPLogic::OnStart() {
  ChangeResourceLogic::OnStart();
  // Taken once, so later changes to the maker's attack do not count. Without a maker it is 0.
  makerAtt_ = maker_ ? maker_->attack() : 0.0f;
  isStoped_ = false;
  if (stopOnDamaged) character_->onDamaged += {this, &ChangeHPLogic::OnDamaged};
}

void ChangeHPLogic::OnFinish() {
  character_->onDamaged -= {this, &ChangeHPLogic::OnDamaged};
  StopCue();
}

void ChangeHPLogic::ApplyChange() {
  FightableCharacter& bearer = *character_;
  PlayCue(bearer);
  // A sum of -0.02 of 1000 maximum HP is -20, and a burn coefficient of 0.5 makes it -30.
  double amount = Amount(Reference()) * Coefficient();
  if (amount >= 0.0) {
    bearer.ChangeHP(amount, {.maker = maker_, .buffName = effectName()});
    return;
  }
  if (allowApplyDefence) amount = ApplyDefence(amount, bearer, maker_);
  // CorrectDamage is given a positive size, so the sign is turned before the call and back after
  // it.
  const double damage = bearer.CorrectDamage(-amount).damage;
  bearer.ChangeHPDefensively(-damage, {.maker = maker_, .buffName = effectName(), .minHP = minRemainingHP});
}

double ChangeHPLogic::Reference() const {
  switch (calcBy) {
    case CalcBy::MaxHP: return character_->maxHP();
    case CalcBy::CurrentHP: return character_->curHP();
    case CalcBy::MakerAttack: return makerAtt_;
  }
  return 0.0;
}

float ChangeHPLogic::Coefficient() const {
  const CharacterEnhancement& total = character_->enhancement();
  switch (statusEffect_->effectDamageType) {
    // The floor keeps strong reductions from turning healing into damage: -0.8 and -0.5 would give
    // -0.3, and count as 0.
    case EffectDamageType::Heal: return std::max(0.0f, 1.0f + (total.healCoefficientEnh + total.addHPCoefficientEnh));
    case EffectDamageType::Burn: return std::max(0.0f, 1.0f + total.burnCoefficientEnh);
    case EffectDamageType::None: break;
  }
  return 1.0f;
}

}  // namespace quillmoor
