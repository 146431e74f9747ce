/*
 * Gives a status effect to chosen characters once a start delay has run out and, in loop mode,
 * again after each interval. Init makes the configured settings current, and a state loop with an
 * entry of its own replaces them. DoAction advances a frame ticker; when it falls below zero,
 * targets are selected, checked and given the effect. They are remembered, so that the effect can
 * be taken back when they move away or the state ends. The derived state replaces the selection
 * with a filter whose result it can keep between rounds.
 */
#include "statuseffects/states/status_effect_state.hpp"

#include "characters/combat/attack_context.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/npc/puppet.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "statemachine/runner/state_component.hpp"

namespace quillmoor {

ENGINE_RECORD(StatusEffectState::ExecutionInfo) {
  using Info = StatusEffectState::ExecutionInfo;
  type.Field("detectionRadius", &Info::detectionRadius)
      .Field("effectName", &Info::effectName)
      .Field("effectLevel", &Info::effectLevel);
}

ENGINE_RECORD(StatusEffectState::StateLoopInfo) {
  using Info = StatusEffectState::StateLoopInfo;
  type.Field("stateLoopedTimes", &Info::stateLoopedTimes)
      .Field("stateFXs", &Info::stateFXs)
      .Field("audioInfos", &Info::audioInfos)
      .Field("executionInfo", &Info::executionInfo);
}

ENGINE_TYPE(StatusEffectState, CharacterBaseState) {
  type.Field("targetType", &StatusEffectState::targetType)
      .Field("detectionRadius", &StatusEffectState::detectionRadius)
      .Field("startFrame", &StatusEffectState::startFrame)
      .Field("executionMode", &StatusEffectState::executionMode)
      .Field("interval", &StatusEffectState::interval)
      .Field("effectName", &StatusEffectState::effectName)
      .Field("effectLevel", &StatusEffectState::effectLevel)
      .Field("loadPlayerEffectDataFromConfig", &StatusEffectState::loadPlayerEffectDataFromConfig)
      .Field("affectSelf", &StatusEffectState::affectSelf)
      .Field("removeOnEnd", &StatusEffectState::removeOnEnd)
      .Field("removeOnAway", &StatusEffectState::removeOnAway)
      .Field("puppetOnly", &StatusEffectState::puppetOnly)
      .Field("awayThreshold", &StatusEffectState::awayThreshold)
      .Field("stateLoopInfos", &StatusEffectState::stateLoopInfos);
}

ENGINE_TYPE(StatusEffectStateEx, StatusEffectState) {
  type.Field("targetFilter", &StatusEffectStateEx::targetFilter)
      .Field("loopingFilter", &StatusEffectStateEx::loopingFilter);
}

void StatusEffectState::Created() {
  CharacterBaseState::Created();
  // Kept apart from curInfo_, which loops overwrite, so that each Init begins with the configured
  // settings again.
  executionInfo_ = {detectionRadius, effectName, effectLevel};
}

void StatusEffectState::Init(AIBehaviors& fsm, const InitParam* param) {
  // Before the base, which may begin a loop that has settings of its own.
  InitExecutionInfo(executionInfo_);
  CharacterBaseState::Init(fsm, param);
  if (fightableCharacter_) fightableCharacter_->OnPreAttack(PreAttackContext::Get(PreAttackContext::DirMode::None));
}

void StatusEffectState::StateEnded(AIBehaviors& fsm) {
  if (fightableCharacter_) {
    fightableCharacter_->RemoveStatusEffectByStateName(name, curAnimFrame_, fightableCharacter_);
    fightableCharacter_->OnPostAttack(name);
  }
  UninitExecutionInfo();
  // With a loop entry this reaches UninitExecutionInfo a second time, which then finds an empty
  // list and removes nothing more.
  UninitStateLoopInfo(stateLoopedTimes_);
  CharacterBaseState::StateEnded(fsm);
}

void StatusEffectState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  fightableCharacter_->GenerateStatusEffectByStateName(name, prevAnimFrame_, curAnimFrame_, fightableCharacter_);
  // An effect on its own character can end the state, and then nothing would take back what is begun here.
  if (isInitialized()) UpdateExecutionInfo();
  if (isInitialized()) UpdateStateLoopInfo(fsm);
}

void StatusEffectState::InitExecutionInfo(const ExecutionInfo& info) {
  // Invalid settings become current too, which switches the rounds off until valid ones arrive.
  curInfo_ = info;
  if (!curInfo_.isValid()) return;
  affectedCharacters_.clear();
  // A negative start frame counts as 0. The ticker fires below zero, so at one frame per update a
  // start frame of 3 fires on the fourth update.
  ticker_ = std::max(0, startFrame);
}

void StatusEffectState::UninitExecutionInfo() {
  if (!curInfo_.isValid()) return;
  // Works on a copy and empties the list first, so a removal that leads back into this state
  // cannot disturb the walk. Without removeOnEnd the targets are forgotten but keep the effect.
  const ScratchList<Ref<FightableCharacter>> affected(affectedCharacters_);
  affectedCharacters_.clear();
  if (!removeOnEnd) return;
  for (const Ref<FightableCharacter>& target : affected) {
    if (target && !target->isDead) target->RemoveStatusEffect(curInfo_.effectName);
  }
}

void StatusEffectState::UpdateExecutionInfo() {
  if (!curInfo_.isValid()) return;
  if (removeOnAway) RemoveEffectFromAwayCharacters();
  // A ticker below zero means that no round is due. Outside loop mode it stays there after the
  // first round, while the distance check above goes on.
  if (ticker_ < 0) return;
  ticker_ -= curAnimFrame_ - prevAnimFrame_;
  if (ticker_ >= 0) return;

  fightableCharacter_->OnAttack();
  ScratchList<Ref<FightableCharacter>> targets;
  SelectTargets(targets);
  AddEffectToValidTargets(targets);
  // Surplus frames are not carried over, so a large frame jump gives one round. At one frame per
  // update, an interval of 10 brings the next round on the eleventh update.
  if (executionMode == ExecutionMode::Loop) ticker_ = interval;
}

void StatusEffectState::SelectTargets(Characters& targets) {
  switch (targetType) {
    // Returns at once, so puppetOnly does not apply to an owner. A null owner is skipped later,
    // when the effect is added.
    case TargetType::Owner: return targets.push_back(fightableCharacter_->GetOwner());
    case TargetType::Opponent: FactionManager::GetOpponents(fightableCharacter_, targets); break;
    case TargetType::Friend: FactionManager::GetFriends(fightableCharacter_, targets, true); break;
  }
  if (puppetOnly) std::erase_if(targets, [](const Ref<FightableCharacter>& target) { return !Cast<Puppet>(target); });
}

void StatusEffectState::AddEffectToValidTargets(const Characters& targets) {
  for (const Ref<FightableCharacter>& target : targets) {
    const bool isSelf = target == fightableCharacter_;
    if (!target || target->isDead || (isSelf && !affectSelf)) continue;
    const bool known = CommonExtern::ContainsElement(affectedCharacters_, target);
    // A remembered target that has lost the effect may get it again, but is not listed twice.
    if (known && target->ContainsStatusEffect(curInfo_.effectName)) continue;
    // The character itself is exempt from the distance check.
    if (!isSelf && !IsWithin(target, curInfo_.detectionRadius)) continue;
    // A target that refuses the effect is not remembered, so nothing is taken from it later.
    if (AddBuffToTarget(curInfo_.effectName, curInfo_.effectLevel, *target) && !known)
      affectedCharacters_.push_back(target);
  }
}

bool StatusEffectState::AddBuffToTarget(const std::string& buffName, int buffLevel, FightableCharacter& target) {
  SceneObject& maker = fightableCharacter_->GetObject();
  if (!loadPlayerEffectDataFromConfig) return target.AddStatusEffect(buffName, maker);
  // Level 0 asks for the level that belongs to this state's name. Without
  // loadPlayerEffectDataFromConfig the level is not used.
  if (buffLevel == 0) buffLevel = fightableCharacter_->GetBuffLevelByStateName(name);
  return target.AddBuff(buffName, buffLevel, BuffType::PlayerSkillBuff, maker);
}

void StatusEffectState::RemoveEffectFromAwayCharacters() {
  for (const Ref<FightableCharacter>& target : ScratchList(affectedCharacters_)) {
    // The extra distance keeps the effect from flickering at the edge: with a radius of 5 and a
    // threshold of 1 it is given within 5 and taken back beyond 6.
    if (target && !target->isDead && IsWithin(target, curInfo_.detectionRadius + awayThreshold)) continue;
    // Walking a copy allows erasing here. The count skips a target that an earlier removal has
    // already taken off the list.
    if (std::erase(affectedCharacters_, target) > 0 && target) target->RemoveStatusEffect(curInfo_.effectName);
  }
}

bool StatusEffectState::IsWithin(Ref<FightableCharacter> target, float radius) const {
  return UtilEx::IsCharacterInRadius(target, fightableCharacter_->GetTransform().GetPosition(), radius);
}

void StatusEffectState::onNewStateLoop(int lastTimes) {
  CharacterBaseState::onNewStateLoop(lastTimes);
  // The ended loop is closed while curInfo_ still names its effect; after the switch the wrong
  // effect would be removed. A loop without an entry keeps the current settings and ticker.
  UninitStateLoopInfo(lastTimes);
  if (const StateLoopInfo* loop = GetStateLoopInfo(stateLoopedTimes_)) InitExecutionInfo(loop->executionInfo);
}

// Without allowLoop no entry applies. If two entries have the same count, the first one wins.
StatusEffectState::StateLoopInfo* StatusEffectState::GetStateLoopInfo(int loopedTimes) {
  const auto loop = std::ranges::find(stateLoopInfos, loopedTimes, &StateLoopInfo::stateLoopedTimes);
  return allowLoop && loop != stateLoopInfos.end() ? &*loop : nullptr;
}

void StatusEffectState::UninitStateLoopInfo(int loopedTimes) {
  StateLoopInfo* loop = GetStateLoopInfo(loopedTimes);
  if (!loop) return;
  StateComponent::StopFX(loop->stateFXs, curAnimFrame_);
  StateComponent::StopAudio(loop->audioInfos, curAnimFrame_);
  UninitExecutionInfo();
}

void StatusEffectState::UpdateStateLoopInfo(AIBehaviors& fsm) {
  StateLoopInfo* loop = GetStateLoopInfo(stateLoopedTimes_);
  if (!loop) return;
  StateComponent::PlayFX(fsm.GetObject(), curAnimFrame_, stateTime_, loop->stateFXs);
  StateComponent::PlayAudio(fsm.GetObject(), curAnimFrame_, stateTime_, loop->audioInfos);
}

// In loop mode without loopingFilter, only the first round asks the filter and later ones reuse
// its answer. Characters that have since died or moved off are sorted out in
// AddEffectToValidTargets. The base selection is not called, so targetType and puppetOnly have no
// effect here.
void StatusEffectStateEx::SelectTargets(Characters& targets) {
  if (executionMode != ExecutionMode::Loop || loopingFilter || willFilterFirstLoop_) {
    keptTargets_.clear();
    if (const Characters* found = targetFilter.DoFilter(fightableCharacter_->GetTransform())) keptTargets_ = *found;
    willFilterFirstLoop_ = false;
  }
  targets = keptTargets_;
}

void StatusEffectStateEx::StateEnded(AIBehaviors& fsm) {
  ForgetTargets();
  StatusEffectState::StateEnded(fsm);
}

void StatusEffectStateEx::OnStateFinished(AIBehaviors& fsm) {
  ForgetTargets();
  StatusEffectState::OnStateFinished(fsm);
}

// Called from both StateEnded and OnStateFinished, so that the next run filters afresh and does
// not reuse the last run's characters.
void StatusEffectStateEx::ForgetTargets() {
  willFilterFirstLoop_ = true;
  keptTargets_.clear();
}

}  // namespace quillmoor
