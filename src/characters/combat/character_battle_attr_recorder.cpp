/*
 * Adds up what one character suffers between a start and a stop, by subscribing to its damage
 * event. The start stores the flags and the optional condition; each hit is then tested against
 * that condition before its two amounts join the totals. A recording started without the damage
 * flag runs, but its totals stay at zero.
 */
#include "characters/combat/character_battle_attr_recorder.hpp"

#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/log.hpp"
#include "foundation/vocabulary/converters.hpp"
#include "statuseffects/battle_events.hpp"

namespace quillmoor {

void CharacterBattleAttrRecorder::StartRecord(Ref<FightableCharacter> character, Ref<FightableCharacter> buffMaker,
                                              BattleEventFlag flag, std::optional<RecordCondition> condition) {
  // Both refusals come before any member changes, so a running recording keeps its character,
  // condition and totals.
  if (!character) return Log::Error("Cannot start to record as character is null.");
  if (isRecording_) return Log::Error("Cannot start to record as it is recording now.");
  isRecording_ = true;
  character_ = character;
  buffMaker_ = buffMaker;
  listeningBattleEvents_ = flag;
  recordCondition_ = condition;
  record.Reset();
  if (IsListening(BattleEventFlag::OnDamaged)) character->onDamaged += {this, &CharacterBattleAttrRecorder::OnDamaged};
}

void CharacterBattleAttrRecorder::StopRecord() {
  if (!isRecording_) return Log::Error("Cannot stop recording as no recording is running.");
  isRecording_ = false;
  // The flags are still those of the start, so the handler is removed exactly when it was added.
  if (character_ && IsListening(BattleEventFlag::OnDamaged))
    character_->onDamaged -= {this, &CharacterBattleAttrRecorder::OnDamaged};
}

bool CharacterBattleAttrRecorder::IsListening(BattleEventFlag flag) const {
  return HasAny(listeningBattleEvents_, flag);
}

CharacterBattleAttrRecorder::AttackTypeFlag CharacterBattleAttrRecorder::ToAttackTypeFlag(AttackType type) {
  return FlagOf<AttackTypeFlag>(type, 0);
}

void CharacterBattleAttrRecorder::OnDamaged(const FightContext& context) {
  if (recordCondition_ && !Passes(*recordCondition_, context)) return;
  record.totalDamage += context.damage;
  record.totalActualDamage += context.actualDamage;
}

bool CharacterBattleAttrRecorder::Passes(const RecordCondition& condition, const FightContext& context) const {
  const Ref<FightableCharacter> attacker = context.character;
  if (condition.buffMakerOnly && attacker != buffMaker_) return false;

  // The assist exception lifts only the type test; the maker and property tests still apply to a
  // puppet.
  const bool typeMatches = condition.attackType == AttackTypeFlag{} ||
                           HasAny(condition.attackType, ToAttackTypeFlag(context.attackType)) ||
                           Damage::IsAssistAttacking(attacker);
  // With a set given, an attacker that is missing or has no property fails.
  const bool propertyMatches = condition.attackerProperty == PropertyFlag{} ||
                               (attacker && attacker->property != CharacterProperty::None &&
                                HasAny(condition.attackerProperty, PropertyConverter::ToFlag(attacker->property)));
  return typeMatches && propertyMatches;
}

}  // namespace quillmoor
