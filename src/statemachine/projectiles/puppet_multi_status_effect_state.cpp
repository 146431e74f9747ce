/*
 * Gives status effects to the characters around this one, on a countdown in animation frames. Each
 * configured entry becomes an execution with its own ticker and its own record of whom it has
 * affected. An update first takes the effect from those who have moved away, if the entry asks for
 * that, then counts down and, when due, gathers candidates and applies the effect. For a puppet,
 * buffs on its owner can add executions from table rows while the state runs. The state also
 * reports itself to the character as an attack, at entry, at applications and at exit.
 */
#include "statemachine/projectiles/puppet_multi_status_effect_state.hpp"

#include "characters/combat/attack_context.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/npc/puppet.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(PuppetMultiStatusEffectState::StateBuffInfo) {
  using Info = PuppetMultiStatusEffectState::StateBuffInfo;
  type.Field("targetType", &Info::targetType)
      .Field("detectionRadius", &Info::detectionRadius)
      .Field("startFrame", &Info::startFrame)
      .Field("executionMode", &Info::executionMode)
      .Field("interval", &Info::interval)
      .Field("effectName", &Info::effectName)
      .Field("levelFrom", &Info::levelFrom)
      .Field("effectLevel", &Info::effectLevel)
      .Field("loadPlayerEffectDataFromConfig", &Info::loadPlayerEffectDataFromConfig)
      .Field("affectSelf", &Info::affectSelf)
      .Field("addOnAnyTime", &Info::addOnAnyTime)
      .Field("removeOnEnd", &Info::removeOnEnd)
      .Field("removeOnAway", &Info::removeOnAway)
      .Field("puppetOnly", &Info::puppetOnly)
      .Field("awayThreshold", &Info::awayThreshold);
}

ENGINE_TYPE(PuppetMultiStatusEffectState, CharacterBaseState) {
  type.Field("stateBuffInfos", &PuppetMultiStatusEffectState::stateBuffInfos);
}

void PuppetMultiStatusEffectState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  for (const StateBuffInfo& info : stateBuffInfos) InitExecutionInfo(info);

  // Empty for a character that is not a puppet; the configured entries still run, and only the
  // table's extras are left out.
  const auto puppet = Cast<Puppet>(character_);
  if (puppet) owner_ = puppet->owner;
  const bool canAddBuffFromConfig = puppet && owner_ && !stateBuffInfos.empty();
  if (canAddBuffFromConfig) {
    owner_->onBuffAdded += {this, &PuppetMultiStatusEffectState::OnOwnerBuffAdded};
    StatusEffectDataManager::GetEffectForStateDatasByPuppetID(puppet->puppetID, buffData_);
    TryAddStatusEffectFromConfig();
  }
  // Paired with `OnPostAttack` in StateEnded. Both are guarded because PreAction holds back only
  // the updates, not entry and exit.
  if (fightableCharacter_) fightableCharacter_->OnPreAttack(PreAttackContext::Get(PreAttackDirMode::None));
}

void PuppetMultiStatusEffectState::StateEnded(AIBehaviors& fsm) {
  if (fightableCharacter_) {
    fightableCharacter_->RemoveStatusEffectByStateName(name, curAnimFrame_, fightableCharacter_);
    fightableCharacter_->OnPostAttack(name);
  }
  // Must precede the clean-up: removing effects below should not meet a handler that can still
  // append executions.
  StopListening();
  buffData_.clear();
  for (const auto& execution : std::exchange(executionInfos_, {})) UninitExecutionInfo(*execution);
  CharacterBaseState::StateEnded(fsm);
}

// Takes off only the handler; effects are withdrawn in StateEnded.
void PuppetMultiStatusEffectState::Destroyed() {
  StopListening();
  CharacterBaseState::Destroyed();
}

void PuppetMultiStatusEffectState::StopListening() {
  if (owner_) owner_->onBuffAdded -= {this, &PuppetMultiStatusEffectState::OnOwnerBuffAdded};
}

void PuppetMultiStatusEffectState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  // PreAction has already required `fightableCharacter_`, so neither this nor the helpers below
  // check it. This call goes by the state's name and the frames just passed, apart from the
  // executions.
  fightableCharacter_->GenerateStatusEffectByStateName(name, prevAnimFrame_, curAnimFrame_, fightableCharacter_);
  // An application can append to the list, so the size is read again on each pass and the local
  // pointer keeps the current execution alive.
  for (std::size_t i = 0; i < executionInfos_.size(); ++i) {
    const std::shared_ptr<ExecutionInfo> execution = executionInfos_[i];
    UpdateExecutionInfo(*execution);
  }
}

void PuppetMultiStatusEffectState::UpdateExecutionInfo(ExecutionInfo& execution) {
  const StateBuffInfo& info = execution.info;
  if (!info.isValid()) return;
  // Runs in every update, due or not, so nobody keeps the effect until the next application merely
  // because the ticker is still counting.
  if (info.removeOnAway) RemoveEffectFromAwayCharacters(execution);

  // Due only in the update that takes the ticker from 0 or more to below 0. From 5, with 3 frames
  // an update, it goes to 2 and then to -1, which is due. After that it is no longer counting, so
  // `Once` does not come due again.
  const bool wasCounting = execution.ticker >= 0;
  execution.ticker -= curAnimFrame_ - prevAnimFrame_;
  const bool isDue = wasCounting && execution.ticker < 0;
  if (!isDue && !info.addOnAnyTime) return;

  fightableCharacter_->OnAttack();
  AddEffectToValidTargets(execution);
  // Sets the ticker afresh, without carrying over frames by which it overshot: from -1 or from -4
  // it restarts at the same interval.
  if (info.executionMode == ExecutionMode::Loop) execution.ticker = info.interval;
}

auto PuppetMultiStatusEffectState::InitExecutionInfo(const StateBuffInfo& info) -> ExecutionInfo& {
  // A negative ticker means already spent, so a negative `startFrame` is raised to 0 and comes due
  // as soon as a frame passes.
  return *executionInfos_.emplace_back(new ExecutionInfo{.info = info, .ticker = std::max(info.startFrame, 0)});
}

void PuppetMultiStatusEffectState::UninitExecutionInfo(ExecutionInfo& execution) {
  // Without `removeOnEnd` the targets keep the effect and only the record of them is dropped.
  if (!execution.info.removeOnEnd) return;
  execution.affectedCharacters.ReleaseAll(
      [&](FightableCharacter& target) { target.RemoveStatusEffect(execution.info.effectName); });
}

void PuppetMultiStatusEffectState::TryAddStatusEffectFromConfig() {
  if (!owner_) return;
  for (const auto& row : buffData_) {
    const auto hasEffect = [&](const auto& execution) { return execution->info.effectName == row->effectName; };
    // The name check makes repeated calls harmless to the list: each effect name from the rows is
    // added at most once, and not at all if a configured entry has it.
    if (!owner_->ContainsStatusEffect(row->requiredBuff) || std::ranges::any_of(executionInfos_, hasEffect)) continue;

    StateBuffInfo& info = InitExecutionInfo(stateBuffInfos.front()).info;
    info.targetType = static_cast<TargetType>(row->targetType);
    info.effectName = row->effectName;
    // Counts only if the copied first entry loads its data from the tables and takes its level
    // from `Default`.
    info.effectLevel = row->effectLevel;
  }
}

void PuppetMultiStatusEffectState::OnOwnerBuffAdded(Ref<FightableCharacter> maker, const std::string& buffName,
                                                    StatusEffectType type) {
  TryAddStatusEffectFromConfig();
}

void PuppetMultiStatusEffectState::RemoveEffectFromAwayCharacters(ExecutionInfo& execution) const {
  const StateBuffInfo& info = execution.info;
  // The threshold keeps a target at the edge from gaining and losing the effect in turn. With a
  // radius of 5 and a threshold of 1, it is gained within 5 and lost only beyond 6.
  execution.affectedCharacters.ReleaseAway(
      [&](FightableCharacter& target) { return !IsWithin(target, info.detectionRadius + info.awayThreshold); },
      [&](FightableCharacter& target) { target.RemoveStatusEffect(info.effectName); });
}

ScratchList<Ref<FightableCharacter>> PuppetMultiStatusEffectState::GatherCandidates(const StateBuffInfo& info) const {
  ScratchList<Ref<FightableCharacter>> targets;
  switch (info.targetType) {
    // Returns at once, so `puppetOnly` does not apply to an owner. The entry may be empty, which
    // the caller checks.
    case TargetType::Owner: targets.push_back(fightableCharacter_->GetOwner()); return targets;
    case TargetType::Opponent: FactionManager::GetOpponents(fightableCharacter_, targets); break;
    // Includes the character itself; `affectSelf` decides later whether it stays.
    case TargetType::Friend: FactionManager::GetFriends(fightableCharacter_, targets, /*includeSelf=*/true); break;
  }
  if (info.puppetOnly) std::erase_if(targets, [](const auto& target) { return !Cast<Puppet>(target); });
  return targets;
}

void PuppetMultiStatusEffectState::AddEffectToValidTargets(ExecutionInfo& execution) const {
  const StateBuffInfo& info = execution.info;
  for (const Ref<FightableCharacter>& target : GatherCandidates(info)) {
    const bool isSelf = target == fightableCharacter_;
    if (!target || target->isDead || (isSelf && !info.affectSelf)) continue;
    // Both conditions are needed: a listed target whose effect has run out gets it again, and one
    // that has the effect from elsewhere is still offered it.
    if (execution.affectedCharacters.Contains(*target) && target->ContainsStatusEffect(info.effectName)) continue;

    const bool isInReach = (isSelf && info.detectionRadius <= 0.0f) || IsWithin(*target, info.detectionRadius);
    // Recorded only when the effect was accepted. A refusal leaves the target open for the next
    // attempt, and later removal by this execution touches only recorded targets.
    if (isInReach && AddBuffToTarget(info, *target)) execution.affectedCharacters.Add(*target);
  }
}

bool PuppetMultiStatusEffectState::IsWithin(FightableCharacter& target, float radius) const {
  return UtilEx::IsCharacterInRadius(&target, character_->GetTransform().GetPosition(), radius);
}

int PuppetMultiStatusEffectState::CalcEffectLevel(const StateBuffInfo& info) const {
  if (info.levelFrom == BuffLevelFrom::Default) return info.effectLevel;
  const auto puppet = Cast<Puppet>(character_);
  // The owner's buff level exists only on a puppet; another character gets level 0.
  return puppet && info.levelFrom == BuffLevelFrom::OwnerBuffLevel ? puppet->ownerBuffLevel : 0;
}

bool PuppetMultiStatusEffectState::AddBuffToTarget(const StateBuffInfo& info, FightableCharacter& target) const {
  const Ref<SceneObject> maker = &character_->GetObject();
  // The plain route passes no level, so `levelFrom` and `effectLevel` matter only for the buff
  // route below.
  if (!info.loadPlayerEffectDataFromConfig) return target.AddStatusEffect(info.effectName, maker);
  return target.AddBuff(info.effectName, CalcEffectLevel(info), BuffType::PlayerSkillBuff, maker);
}

}  // namespace quillmoor
