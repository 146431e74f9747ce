/*
 * Turns the bearer's battle events into condition arguments and runs the configured actions when
 * the logic is available, a condition holds and a random draw succeeds. The event flags are
 * gathered from the condition tree at creation, and the start subscribes to just those events. A
 * handler packs its parameters and passes them through Hear, CheckTrigger and Trigger; start and
 * update enter at CheckTrigger with empty arguments. Actions can raise events that come back in
 * before the first trigger has returned, so a depth counter bounds the nesting.
 */
#include "statuseffects/logics/trigger_action_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/vocabulary/converters.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/conditions/logic_battle_event_condition.hpp"

namespace quillmoor {
namespace {

// Shared by the plain hit handlers and OnAttackingBuff. The hit's character becomes the target,
// which ExecuteActions later hands to the actions.
ConditionArgs HitArgs(BattleEventFlag event, const FightContext& hit) {
  return {.target = hit.character,
          .eventType = event,
          .changeStatus = hit.changeStatus,
          .weaponType = WeaponTypeConverter::ToFlag(hit.weaponType),
          .attackType = AttackTypeConverter::ToFlag(hit.attackType),
          .attackSkillType = SkillTypeConverter::ToFlag(hit.attackSkillType),
          .damage = hit.damage,
          .actualDamage = hit.actualDamage,
          .shieldResistDamage = hit.shieldResistDamage,
          .attackerAttack = hit.attackerAttack,
          .attackerActualAttack = hit.attackerActualAttack,
          .projectilID = hit.projectileID,
          .selfState = hit.selfState,
          .opponentState = hit.opponentState};
}

}  // namespace

ENGINE_TYPE(TriggerActionLogic, CharacterCooldownLogic) {
  type.Field("resetCooldwonOnAction", &TriggerActionLogic::resetCooldwonOnAction)
      .Field("triggerRatio", &TriggerActionLogic::triggerRatio)
      .Field("maxTriggerTimes", &TriggerActionLogic::maxTriggerTimes)
      .Field("triggerOnStart", &TriggerActionLogic::triggerOnStart)
      .Field("triggerOnAvailable", &TriggerActionLogic::triggerOnAvailable)
      .Field("triggerOnFinished", &TriggerActionLogic::triggerOnFinished)
      .Field("ignoreTriggerRatioOfConfig", &TriggerActionLogic::ignoreTriggerRatioOfConfig)
      .Field("assistChainID", &TriggerActionLogic::assistChainID)
      .Field("coolDownShownBuff", &TriggerActionLogic::coolDownShownBuff)
      .Field("conditions", &TriggerActionLogic::conditions)
      .Field("actions", &TriggerActionLogic::actions)
      .Field("attackType", &TriggerActionLogic::attackType)
      .Field("attackerProperty", &TriggerActionLogic::attackerProperty)
      .Field("buffMakerOnly", &TriggerActionLogic::buffMakerOnly);
}

// Goes down into subconditions, so an event condition nested below another one is heard too. Flags
// are only added, and null nodes are skipped.
void TriggerActionLogic::CollectEvents(const ConditionList& nodes) {
  for (const Ref<LogicConditionBase>& node : nodes) {
    if (!node) continue;
    if (const auto onEvent = Cast<LogicBattleEventCondition>(node)) listeningBattleEvents_ |= onEvent->eventType;
    CollectEvents(node->subConditions);
  }
}

void TriggerActionLogic::OnStart() {
  CharacterCooldownLogic::OnStart();
  // The row has to be read before triggerRatio is copied into the accumulated ratio below, or the
  // first stack would count with the configured probability instead of the row's.
  if (const StatusEffectData* row = effectData()) {
    if (!ignoreTriggerRatioOfConfig) triggerRatio = row->triggerRatio;
    maxTriggerTimes = row->maxTriggerTimes;
  }
  InitConditions(conditions, *character_, *statusEffect_);
  InitActions();
  // A new start counts one stack again, and OnAccumulate and OnAccumulationDecrease move the sum
  // from here. With a ratio of 0.3, one further layer of 0.3 makes it 0.6.
  accumulatedTriggerRatio_ = triggerRatio;
  triggeredTimes_ = 0;

  // The recorder subscribes first, so that its sums include the hit that sets a trigger off.
  if (recordFlag_ != BattleEventFlag{}) {
    battleAttrRecorder_.StartRecord(character_, maker_, recordFlag_, {{buffMakerOnly, attackType, attackerProperty}});
  }
  SetSubscribed(true);
  // This comes last because the check needs initialised conditions, actions and recorder. The
  // arguments are empty, so they carry no event and no hit.
  if (triggerOnStart) CheckTrigger({});
}

// Must run before the recorder is started, since the actions decide here what has to be recorded.
// The flag is cleared first so that a restart does not keep old requests. If it stays empty, the
// recorder is neither started nor stopped.
void TriggerActionLogic::InitActions() {
  recordFlag_ = {};
  for (const Ref<LogicActionBase>& action : actions) {
    if (!action) continue;
    action->HandleInit(*character_, *statusEffect_);
    recordFlag_ |= action->GetBattleAttrRecordFlag();
  }
}

void TriggerActionLogic::OnFinish() {
  // Unsubscribing first keeps events from setting off a trigger while the recorder is being
  // stopped.
  SetSubscribed(false);
  if (recordFlag_ != BattleEventFlag{}) battleAttrRecorder_.StopRecord();
}

bool TriggerActionLogic::OnUpdate() {
  // The conditions are brought up to date before the check, so that triggerOnAvailable judges them
  // by this update and not by the last one.
  UpdateConditions(conditions, *character_);
  if (triggerOnAvailable) CheckTrigger({});
  return true;
}

// Makes the same choice as OnStart, but from the layer's own row, so layers with different rows
// can add different amounts. Adding and removing a layer must yield the same number, or the
// accumulated ratio would drift.
float TriggerActionLogic::RatioOf(const InnerData& layer) const {
  return layer.effectData && !ignoreTriggerRatioOfConfig ? layer.effectData->triggerRatio : triggerRatio;
}

// One list serves both directions, so whatever is linked at the start is also unlinked at the
// finish. This relies on the listened flags and triggerOnFinished staying unchanged in between; a
// condition that turned false would leave its handler attached.
void TriggerActionLogic::SetSubscribed(bool subscribed) {
  subscribed_ = subscribed;
  const auto link = [&](bool wanted, auto& event, auto handler) {
    if (wanted && subscribed) event += {this, handler};
    if (wanted && !subscribed) event -= {this, handler};
  };

  using Self = TriggerActionLogic;
  using Flag = BattleEventFlag;
  FightableCharacter& bearer = *character_;
  link(IsListening(Flag::OnHPChanged), bearer.onHPChanged, &Self::OnHPChanged);
  link(IsListening(Flag::OnSPChanged), bearer.onSPChanged, &Self::OnGaugeChanged<Flag::OnSPChanged>);
  link(IsListening(Flag::OnTPChanged), bearer.onTPChanged, &Self::OnGaugeChanged<Flag::OnTPChanged>);
  link(IsListening(Flag::OnFuryChanged), bearer.onFuryChanged, &Self::OnGaugeChanged<Flag::OnFuryChanged>);
  link(IsListening(Flag::OnAttacking), bearer.onAttacking, &Self::OnHit<Flag::OnAttacking>);
  link(IsListening(Flag::OnAssistAttacking), bearer.onAssistAttacking, &Self::OnHit<Flag::OnAssistAttacking>);
  link(IsListening(Flag::OnAttacked), bearer.onAttacked, &Self::OnHit<Flag::OnAttacked>);
  link(IsListening(Flag::OnDamaged), bearer.onDamaged, &Self::OnHit<Flag::OnDamaged>);
  link(IsListening(Flag::OnParried), bearer.onParried, &Self::OnHit<Flag::OnParried>);
  link(IsListening(Flag::OnBuffAdded), bearer.onBuffAdded, &Self::OnBuffGiven<Flag::OnBuffAdded>);
  link(IsListening(Flag::OnBuffRemoved), bearer.onBuffRemoved, &Self::OnBuffRemoved);
  link(IsListening(Flag::OnNewState), bearer.onNewState, &Self::OnNewState);
  link(IsListening(Flag::OnAttackingBuff), bearer.onAttackingBuff, &Self::OnAttackingBuff);
  link(IsListening(Flag::OnBuffAdding), bearer.onBuffAdding, &Self::OnBuffGiven<Flag::OnBuffAdding>);
  link(IsListening(Flag::OnPuppetGanerated), bearer.onRequestPuppetsGenerated, &Self::OnPuppetsGenerated);
  link(IsListening(Flag::OnCastSkill), bearer.onCastSkill, &Self::OnCastSkill);
  link(IsListening(Flag::OnActivate), bearer.onSwitchActivate, &Self::OnActivate);
  link(IsListening(Flag::OnDeactivate), bearer.onSwitchDeactivate, &Self::OnDeactivate);
  // This one hangs on the effect instead of the bearer and depends on its own switch, not on the
  // flags gathered from the conditions.
  link(triggerOnFinished, statusEffect_->onPreFinished, &Self::OnPreFinished);
}

// The flag is a template argument, so each gauge event gets a member function of its own that
// already knows its event type. The events themselves pass only the status.
template <BattleEventFlag Flag>
void TriggerActionLogic::OnGaugeChanged(ChangeStatus status) {
  Hear({.eventType = Flag, .changeStatus = status});
}

template <BattleEventFlag Flag>
void TriggerActionLogic::OnHit(const FightContext& context) {
  Hear(HitArgs(Flag, context));
}

// The other character becomes the target, so the actions can reach it as they reach the other side
// of a hit.
template <BattleEventFlag Flag>
void TriggerActionLogic::OnBuffGiven(Ref<FightableCharacter> other, const std::string& buffName,
                                     StatusEffectType type) {
  Hear({.target = other, .eventType = Flag, .buffType = ToBuffFlag(type), .buffName = buffName});
}

void TriggerActionLogic::OnHPChanged(ChangeStatus status, double hpChange) {
  Hear({.eventType = BattleEventFlag::OnHPChanged, .changeStatus = status, .hpChange = hpChange});
}

void TriggerActionLogic::OnBuffRemoved(const std::string& buffName, StatusEffectType type) {
  Hear({.eventType = BattleEventFlag::OnBuffRemoved, .buffType = ToBuffFlag(type), .buffName = buffName});
}

void TriggerActionLogic::OnNewState(const std::string& stateName, WeaponType weapon, StateFlag type,
                                    const std::string& prevStateName) {
  Hear({.eventType = BattleEventFlag::OnNewState,
        .weaponType = WeaponTypeConverter::ToFlag(weapon),
        .stateType = type,
        .selfState = stateName,
        .selfPrevState = prevStateName});
}

void TriggerActionLogic::OnAttackingBuff(const FightContext& context, const std::string& buffName,
                                         StatusEffectType type) {
  // The hit's values are kept and the buff's are added, so one condition can look at both.
  ConditionArgs args = HitArgs(BattleEventFlag::OnAttackingBuff, context);
  args.buffType = ToBuffFlag(type);
  args.buffName = buffName;
  Hear(args);
}

void TriggerActionLogic::OnPuppetsGenerated() { Hear({.eventType = BattleEventFlag::OnPuppetGanerated}); }

void TriggerActionLogic::OnCastSkill(int skillSlotIndex) {
  Hear({.eventType = BattleEventFlag::OnCastSkill, .skillSlotIndex = skillSlotIndex});
}

void TriggerActionLogic::OnActivate() { Hear({.eventType = BattleEventFlag::OnActivate, .characterActived = true}); }

void TriggerActionLogic::OnDeactivate() {
  // The hero has already stopped being interactive.
  Hear({.eventType = BattleEventFlag::OnDeactivate, .characterDeactived = true}, true);
}

void TriggerActionLogic::Hear(const ConditionArgs& args, bool ignoreInteractive) {
  // An event that is being raised still reaches a handler which an earlier one has had removed.
  if (subscribed_) CheckTrigger(args, ignoreInteractive);
}

// The first trigger starts at depth 0, so eight may be nested and a ninth is refused. Conditions
// are evaluated only when the logic is available.
void TriggerActionLogic::CheckTrigger(const ConditionArgs& args, bool ignoreInteractive) {
  if (triggerDepth_ >= kMaxTriggerDepth) return;
  const bool available = ignoreInteractive ? IsAvailableIgnoreInteractive() : IsAvailable();
  if (available && ConditionsHold(conditions, *character_, args)) Trigger(args);
}

void TriggerActionLogic::Trigger(const ConditionArgs& args) {
  const bool passes = MathHelper::TestRatio(accumulatedTriggerRatio_);
  // A passed draw always gets here; a failed one does only when resetCooldwonOnAction is off. It
  // comes before the actions, so that events they raise already meet a running cooldown.
  if (passes || !resetCooldwonOnAction) OnTriggered();
  if (!passes) return;

  ++triggerDepth_;
  // Lowers the depth on every way out, exceptions included. A level left behind would count
  // against later triggers until none were let through.
  const ScopeExit leave([this] { --triggerDepth_; });
  ExecuteActions(args);
  AnnounceTrigger();
  ++triggeredTimes_;
  // With a limit of 3 the third trigger removes the effect. The test follows the actions and the
  // announcement, so the last trigger still runs in full.
  if (maxTriggerTimes > 0 && triggeredTimes_ >= maxTriggerTimes) character_->RemoveStatusEffect(effectName());
  if (assistChainID > 0) character_->OnAssistChainTriggered(assistChainID);
}

void TriggerActionLogic::ExecuteActions(const ConditionArgs& args) {
  // The values are fixed before the first action runs. If that action causes more hits and the
  // recorded totals grow, later actions of the same trigger still work with the same numbers.
  // Without a maker the maker's attack counts as 0.
  const ActionArgs actArgs{.damage = args.damage,
                           .actualDamage = args.actualDamage,
                           .attackerAttack = args.attackerAttack,
                           .attackerActualAttack = args.attackerActualAttack,
                           .makerAttack = maker_ ? maker_->attack() : 0.0f,
                           .totalDamage = battleAttrRecorder_.record.totalDamage,
                           .totalActualDamage = battleAttrRecorder_.record.totalActualDamage,
                           .shieldResistDamage = args.shieldResistDamage};
  for (const Ref<LogicActionBase>& action : actions) {
    if (action) action->HandleExecute(*character_, args.target, actArgs);
  }
}

void TriggerActionLogic::AnnounceTrigger() {
  // The local pointer shares ownership, so the row stays alive through the callbacks below even if
  // the effect lets go of it.
  const std::shared_ptr<const StatusEffectData> row = statusEffect_->effectData;
  if (!row) return;
  const auto show = StatusEffectDataManager::GetStatusEffectShowData(row->name);
  // The tag and the cooldown message are independent: a row without show data can still broadcast
  // its cooldown.
  if (show && show->visOnBuffTag) character_->OnBuffTagTriggered(*show);
  if (coolDownShownBuff)
    Messenger::Broadcast(MessengerEvents::ON_BUFF_COOL_DOWN, row->name, row->level, row->logicCooldownTime);
}

}  // namespace quillmoor
