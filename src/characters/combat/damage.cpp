/*
 * Lands one hit on the fighter that owns this component. A hit is refused, reduced to its effects,
 * or taken through bonuses, formula, HP and armor, gains for the attacker, and finally the
 * reactions of the body. The fighter and the cosines that these steps read are fetched on
 * creation, so no hit may arrive before that. Each step gets the attack context and the results of
 * earlier steps as arguments.
 */
#include "characters/combat/damage.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/runner/state_component.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {
namespace {

HitOnData NormalHitOf(Ref<SceneObject> provider) {
  HitOnInfo info;
  CharacterUtils::SetupHitOnInfo(info, provider);
  return info.normal;
}

// A hit can carry several flags, and the order of the tests is the priority: a critical hit from
// behind plays the critical data.
const HitOnData& HitOnDataFor(const HitOnInfo& info, ChangeStatus status) {
  if (HasAny(status, ChangeStatus::Parry)) return info.parry;
  if (HasAny(status, ChangeStatus::Crit)) return info.crit;
  if (HasAny(status, ChangeStatus::BackAttack)) return info.backAttack;
  if (HasAny(status, ChangeStatus::BreakAttack)) return info.breakAttack;
  return info.normal;
}

void StealLife(const AttackContext& context, double lostHP) {
  FightableCharacter& attacker = *context.attacker;
  const float ofThisAttack = context.attackingEnhancement ? context.attackingEnhancement->hitBloodExtra : 0.0f;
  const float chance = attacker.hitBlood() + attacker.enhancement().hitBloodExtra + ofThisAttack + context.hitBlood;
  const float ratio = attacker.hitBloodHPRatio() + context.hitBloodHPRatio;
  if (!MathHelper::TestRatio(chance) || ratio <= 0.0f) return;

  // With 200 HP lost, a ratio of 0.05 and a coefficient of 0.2, the attacker gains 200 * 0.05 *
  // 1.2 = 12. With 10 HP lost it would be 0.6, which is raised to the minimum of 1.
  const double stolen = lostHP * ratio * (1.0f + attacker.enhancement().addHPCoefficientEnh);
  attacker.ChangeHP(std::max(Damage::MIN_HIT_BLOOD_HP, stolen), {.maker = attacker, .status = ChangeStatus::HitBlood});
}

void GrantGains(const AttackContext& context, const DamageResult& result) {
  FightableCharacter& attacker = *context.attacker;
  attacker.IncreaseFuryValue(context.furyIncReqID, static_cast<float>(context.furyIncreasement));
  attacker.IncreaseHitsValue(context.hitsIncReqID, static_cast<float>(context.hitsIncreasement));
  // Only SP is scaled by the hit's enhancements: 10 points with an enhancement of 0.5 become 15. A
  // sum below -1 gives zero instead of taking SP away.
  const int sp = Math::ToInt(Damage::SafeBonus(1.0f + result.spEnh) * static_cast<float>(context.spIncreasement));
  attacker.IncreaseSPValue(context.spIncReqID, static_cast<float>(sp));
}

}  // namespace

ENGINE_TYPE(Damage, Component) {
  type.Field("damageEffectProvider", &Damage::damageEffectProvider)
      .Field("noDamageEffectProvider", &Damage::noDamageEffectProvider)
      .Field("defaultDeadStateName", &Damage::defaultDeadStateName)
      .Field("backAttackAngle", &Damage::backAttackAngle)
      .Field("parry", &Damage::parry);
}

void Damage::Created() {
  fsm_ = GetComponent<AIBehaviors>();
  character_ = GetComponent<FightableCharacter>();
  damageEffect_ = NormalHitOf(damageEffectProvider);
  noDamageEffect_ = NormalHitOf(noDamageEffectProvider);
  // The angles cover the whole sector, so each side gets half: 120 degrees become the cosine of
  // 60, which is 0.5. Changing an angle after creation does not change its cosine.
  cosBackAttAngle_ = MathHelper::CosDegree(backAttackAngle / 2.0f);
  cosParryAngle_ = MathHelper::CosDegree(parry.parryAngle / 2.0f);
}

Damage::Outcome Damage::OnAttacked(const AttackContext& context) {
  FightableCharacter& defender = *character_;
  // A dead defender or an ended battle drops the hit silently, while an invincible defender is
  // told that it resisted.
  if (defender.isDead || RoomStatic::status().isBattleEnded) return {};
  if (defender.ContainsInvincibleStatus(InvincibleStatusMask::Invincible)) {
    defender.OnResistDamageByInvincible();
    return {};
  }

  FightableCharacter& attacker = *context.attacker;
  // Decided once, before the hit changes anything, because the answer is used several times below.
  // A parry adds resistance and replaces flinch and injury with its own effect, but status effects
  // still get through.
  const bool parried = defender.ContainsInvincibleStatus(InvincibleStatusMask::ShieldParry) &&
                       attacker.IsInFrontOf(defender, cosParryAngle_);
  // The sign of the efficiency selects the path. Below zero the hit deals no damage and leaves the
  // result empty; exactly zero counts as 1 further down.
  if (context.efficiency < 0.0f) {
    ApplyStatusEffect(attacker, context.attackEffect);
    if (!parried) ApplyFlinch(context, context.attackEffect);
    return {.accepted = true};
  }

  const Bonus bonus = CollectBonuses(context, context.efficiency == 0.0f ? 1.0f : context.efficiency);
  DamageResult result =
      CalcDamage(context, bonus.efficiency, parried ? defender.enhancement().shieldParryDamResEnh : 0.0f);
  if (context.hitOnInfo) PlayHitOnData(HitOnDataFor(*context.hitOnInfo, result.status));
  const bool armorJustBroken = ApplyDamage(context, result);
  GrantGains(context, result);

  if (parried) ApplyParryEffect(context);
  // The HP change was told to leave the dead state out, so death is turned into a state here. A
  // dead defender gets no status effects and no injury, but it can still be pushed by the flinch
  // below.
  if (defender.isDead) {
    ApplyDeath(context);
  } else {
    ApplyStatusEffect(attacker, context.attackEffect);
    ApplyStatusEffect(attacker, bonus.row);
    if (!parried) ApplyInjureState(context, context.attackEffect, armorJustBroken);
  }
  if (!parried) result.hitBlock = !ApplyFlinch(context, context.attackEffect);
  return {.accepted = true, .result = std::move(result)};
}

// Bonuses multiply: matching entries of 0.2 and 0.5 turn an efficiency of 1 into 1.8. Only the
// last matching entry leaves its row, which the caller applies as a second set of status effects.
Damage::Bonus Damage::CollectBonuses(const AttackContext& context, float efficiency) {
  Bonus bonus{efficiency};
  const Ref<CharacterAttackController> table = context.attacker->attackController;
  for (const StatusEffectBonusEffect& entry : context.buffAgainstBonusEffects) {
    if (!character_->ContainsStatusEffect(entry.statusEffectName)) continue;
    bonus.efficiency *= 1.0f + entry.bonusEfficiency;
    bonus.row = table ? table->GetAttackEffect(entry.bonusEffectID) : nullptr;
    if (entry.autoRemove) character_->RemoveStatusEffect(entry.statusEffectName, /*removeRemotely=*/true);
  }
  if (context.damBonusByDistance != 0.0f) {
    // At a distance of 10 and a bonus of 0.05 per unit, the efficiency grows by half.
    bonus.efficiency *=
        1.0f + Distance(context.characterPosOnStart, GetTransform().GetPosition()) * context.damBonusByDistance;
  }
  return bonus;
}

bool Damage::ApplyDamage(const AttackContext& context, const DamageResult& result) {
  FightableCharacter& attacker = *context.attacker;
  FightableCharacter& defender = *character_;
  const FightableCharacter::CorrectedDamage corrected = defender.CorrectDamage(result.damage);
  // The corrected damage decides, so a hit that the correctors absorb in full gets the other
  // effect.
  corrected.damage > 0.0 ? PlayDamageEffect() : PlayNoDamageEffect();

  ChangeStatus status = result.status;
  // TP goes first so that the HP change and the report already carry the break. Without the test
  // of the maximum, a fighter that has no TP would break on every hit.
  defender.ChangeTP(-context.tpDamage, ChangeStatus::RecTPCommon);
  if (defender.curTP() <= 0.0f && defender.maxTP() > 0.0f) status |= ChangeStatus::BreakTP;

  // The dead state comes later, once both sides have heard of the hit.
  const double lostHP = -defender.ChangeHPDefensively(
      -corrected.damage, {.maker = attacker, .status = status, .buffName = result.buffName(), .ignoreDeadState = true});
  if (lostHP > 0.0) StealLife(context, lostHP);

  // Armor wears by the resisted damage as well as the lost HP, so a shielded hit still counts. The
  // broken flag is known only now: the report has it, the HP change above did not.
  const bool armorJustBroken = ApplyArmorBuff(context, result, corrected.totalResistedDamage + lostHP);
  if (armorJustBroken) status |= ChangeStatus::ArmorBroken;

  const HitReport report{
      .attackStateName = context.attackStateName,
      .attackType = context.attackType,
      .attackSkillType = context.attackSkillType,
      .actualAttack = result.attack,
      .damage = corrected.damage,
      .actualDamage = lostHP,
      .shieldResistDamage = corrected.shieldResistDamage,
      .status = status,
      .projectileID = context.projectileID,
  };
  attacker.OnAttacking(defender, report);
  defender.OnAttacked(attacker, report);
  return armorJustBroken;
}

bool Damage::ApplyArmorBuff(const AttackContext& context, const DamageResult& result, double damage) {
  const AttackBoxBuffInfo* buff = context.attackBoxBuffInfo;
  if (!buff || buff->effectName.empty()) return false;
  if (!GameGlobalSettings::Instance->battleFormulaOptions.enableAssistArmorDamage &&
      IsAssistAttacking(context.attacker))
    return false;

  const auto target = buff->targetType == AttackBoxBuffInfo::TargetType::Defender ? character_ : context.attacker;
  if (!target) return false;
  // With 100 damage, a coefficient of 1, an enhancement of 0.5, a resistance of 0.2 and no
  // element, the buff receives 100 * 1.5 * 0.8 = 120.
  const double buffDamage = damage * context.attacker->armorDamageCoefficient * (1.0f + result.armorBrokenEnh) *
                            SafeBonus(1.0f - result.armorBrokenResistEnh) * ElementFactor(result.status);
  return target->AddBuffWithDamage(buff->effectName, buffDamage, context.attacker).armorJustBroken;
}

// The puppet must be in a named detail state, have a player's hero as its owner, and that hero's
// skills must list the state as an assist. Any other owner gives false.
bool Damage::IsAssistAttacking(Ref<FightableCharacter> attacker) {
  const auto puppet = Cast<Puppet>(attacker);
  if (!puppet || puppet->attackDetailState.empty()) return false;
  const auto hero = Cast<Player>(puppet->GetOwner());
  return hero && SkillDataManager::IsAssistSkill(puppet->attackDetailState, hero);
}

bool Damage::IsLocalPlayer(Ref<FightableCharacter> character) {
  const auto player = Cast<Player>(character);
  return player && player->isSelf();
}

void Damage::PlayHitOnData(const HitOnData& data) {
  StateComponent::PlayFXOnce(GetObject(), data.FXs);
  if (data.audio && data.audio->IsValid()) data.audio->Play(static_cast<ISoundPlayer&>(*character_));
}

}  // namespace quillmoor
