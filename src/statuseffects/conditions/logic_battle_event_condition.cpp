/*
 * Filters battle events for a status effect's logic. Evaluate first needs an event kind in common
 * with the arguments, then runs the tests that belong to the shared kinds, and the first one that
 * fails ends it. The helpers below it group the tests for hits and for changes of state, where
 * several fields must agree at once.
 */
#include "statuseffects/conditions/logic_battle_event_condition.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/vocabulary/converters.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

using CommonExtern::ContainsElement;

// An empty list is a wildcard here, so this suits lists of wanted names but not lists of
// exceptions.
bool AcceptsName(const std::vector<std::string>& names, std::string_view name) {
  return names.empty() || ContainsElement(names, name);
}

}  // namespace

ENGINE_TYPE(LogicBattleEventCondition, FixedCondition) {
  type.Field("eventType", &LogicBattleEventCondition::eventType)
      .Field("changeStatus", &LogicBattleEventCondition::changeStatus)
      .Field("attackType", &LogicBattleEventCondition::attackType)
      .Field("attackSkillType", &LogicBattleEventCondition::attackSkillType)
      .Field("projectileIDs", &LogicBattleEventCondition::projectileIDs)
      .Field("projectileCheckMode", &LogicBattleEventCondition::projectileCheckMode)
      .Field("stateType", &LogicBattleEventCondition::stateType)
      .Field("selfStates", &LogicBattleEventCondition::selfStates)
      .Field("selfPrevStates", &LogicBattleEventCondition::selfPrevStates)
      .Field("selfStatesExcepton", &LogicBattleEventCondition::selfStatesExcepton)
      .Field("selfPrevStatesException", &LogicBattleEventCondition::selfPrevStatesException)
      .Field("opponentStates", &LogicBattleEventCondition::opponentStates)
      .Field("buffType", &LogicBattleEventCondition::buffType)
      .Field("buffNames", &LogicBattleEventCondition::buffNames)
      .Field("puppetCondition", &LogicBattleEventCondition::puppetCondition)
      .Field("skillSlotIndex", &LogicBattleEventCondition::skillSlotIndex)
      .Field("onlyCheckHPIncreased", &LogicBattleEventCondition::onlyCheckHPIncreased);
}

bool LogicBattleEventCondition::Evaluate(FightableCharacter& character, const ConditionArgs& args) {
  if (eventType == BattleEventFlag{}) return true;
  // From here on `eventType` and the arguments share at least one event, so `event` below is not
  // empty.
  if (!HasAny(eventType, args.eventType)) return false;
  // Only the shared events choose the tests. If the condition listens to OnHPChanged and
  // OnActivate but the arguments carry only OnActivate, the HP test is skipped and
  // `characterActived` decides.
  const auto is = [event = eventType & args.eventType](BattleEventFlag mask) { return HasAny(event, mask); };

  // A change of exactly 0 is turned down as well as a loss. Without `onlyCheckHPIncreased` the
  // sign does not matter.
  if (is(BattleEventFlag::OnHPChanged) && onlyCheckHPIncreased && !(args.hpChange > 0.0)) return false;
  if (is(BattleEventFlag::OnActivate) && !args.characterActived) return false;
  if (is(BattleEventFlag::OnDeactivate) && !args.characterDeactived) return false;
  if (is(Flags::ChangeStatus) && !AcceptsFlag(changeStatus, args.changeStatus)) return false;
  if (is(Flags::AttackType) && !AcceptsHit(args)) return false;
  if (is(Flags::StateType) && !AcceptsFlag(stateType, args.stateType)) return false;
  if (is(Flags::SelfStates) && !AcceptsName(selfStates, args.selfState)) return false;
  if (is(Flags::SelfStatesEx) && !AcceptsStateChange(args)) return false;
  if (is(Flags::OpponentStates) && !AcceptsName(opponentStates, args.opponentState)) return false;
  if (is(Flags::BuffType) && !(AcceptsFlag(buffType, args.buffType) && AcceptsName(buffNames, args.buffName)))
    return false;
  // Unlike its neighbours, this test takes nothing from the arguments, but looks at the character
  // as it is now.
  if (is(Flags::PuppetType) && !RoomStatic::CheckPuppets(puppetCondition, character)) return false;
  return !is(Flags::SkillSlotType) || AcceptsFlag(skillSlotIndex, SkillSlotIndexConverter::ToFlag(args.skillSlotIndex));
}

// Attack kind, skill kind and projectile must all fit the same hit. One mismatch is enough to
// refuse it.
bool LogicBattleEventCondition::AcceptsHit(const ConditionArgs& args) const {
  return AcceptsFlag(attackType, args.attackType) && AcceptsFlag(attackSkillType, args.attackSkillType) &&
         AcceptsProjectile(projectileIDs, projectileCheckMode, args.projectilID);
}

// The exceptions call ContainsElement directly because an empty list must rule nothing out, while
// AcceptsName would count it as a match. With `selfPrevStates` empty and "Idle" among the
// previous-state exceptions, a change from "Idle" fails and a change from "Run" passes, provided
// the new state is no exception.
bool LogicBattleEventCondition::AcceptsStateChange(const ConditionArgs& args) const {
  return AcceptsName(selfPrevStates, args.selfPrevState) && !ContainsElement(selfStatesExcepton, args.selfState) &&
         !ContainsElement(selfPrevStatesException, args.selfPrevState);
}

}  // namespace quillmoor
