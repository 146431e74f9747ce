/*
 * Turns a moving projectile into an area that gives status effects to the characters it reaches.
 * Each state lets its base class move the projectile first and then updates its area executions,
 * which remember whom they have affected; at the end those executions are finished before the base
 * class ends. The single state runs one execution, and its extended form makes a second offer
 * through a filter. The multi state runs a list, which can grow while the state is active as the
 * owner gains buffs that table rows ask for.
 */
#include "statemachine/projectiles/projectile_status_states.hpp"

#include "engine/core/types/describe.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {
namespace {

// Serves both the plain record and the state that inherits its fields, so a field added here is
// described for both.
template <class T>
void DescribeArea(TypeBuilder<T>& type) {
  type.Field("targetType", &T::targetType)
      .Field("detectInterval", &T::detectInterval)
      .Field("detectShape", &T::detectShape)
      .Field("detectionRadius", &T::detectionRadius)
      .Field("detectionRingMin", &T::detectionRingMin)
      .Field("detectionRingMax", &T::detectionRingMax)
      .Field("detectionRect", &T::detectionRect)
      .Field("getEffectFromOwner", &T::getEffectFromOwner)
      .Field("effectName", &T::effectName)
      .Field("buffLevelFrom", &T::buffLevelFrom)
      .Field("specifiedBuffName", &T::specifiedBuffName)
      .Field("removeOnEnd", &T::removeOnEnd)
      .Field("removeOnAway", &T::removeOnAway)
      .Field("awayThreshold", &T::awayThreshold);
}

}  // namespace

ENGINE_RECORD(AreaEffectInfo) { DescribeArea(type); }

ENGINE_TYPE(ProjectileStatusEffectState, ProjectileMoveState) { DescribeArea(type); }

void ProjectileStatusEffectState::Init(AIBehaviors& fsm, const InitParam* param) {
  ProjectileMoveState::Init(fsm, param);
  // Only the list of affected characters starts afresh here.
  execution_.affectedCharacters.Clear();
}

void ProjectileStatusEffectState::StateEnded(AIBehaviors& fsm) {
  // An object without a controller still passes through entry and exit, so the check is needed
  // here.
  if (projController_) execution_.Finish(*this, *projController_);
  ProjectileMoveState::StateEnded(fsm);
}

void ProjectileStatusEffectState::DoAction(AIBehaviors& fsm) {
  ProjectileMoveState::DoAction(fsm);
  execution_.Update(*this, *projController_);
}

ENGINE_TYPE(ProjectileStatusEffectStateEx, ProjectileStatusEffectState) {
  type.Field("targetFilter", &ProjectileStatusEffectStateEx::targetFilter);
}

void ProjectileStatusEffectStateEx::DoAction(AIBehaviors& fsm) {
  ProjectileStatusEffectState::DoAction(fsm);
  execution_.RemoveEffectFromAwayCharacters(*this, *projController_);
  // Asking counts down the timer that the base update also uses, so it must be asked only once per
  // update here.
  if (!execution_.IsDetectionDue(*this)) return;
  // A null result from the filter means that this detection offers nothing.
  if (const auto* chosen = targetFilter.DoFilter(&fsm.GetTransform())) {
    execution_.AddEffectToValidTargets(*this, *projController_, ScratchList(*chosen));
  }
}

ENGINE_TYPE(ProjectileMultiStatusEffectState, ProjectileMoveState) {
  type.Field("projectileName", &ProjectileMultiStatusEffectState::projectileName)
      .Field("stateBuffInfos", &ProjectileMultiStatusEffectState::stateBuffInfos);
}

void ProjectileMultiStatusEffectState::Init(AIBehaviors& fsm, const InitParam* param) {
  ProjectileMoveState::Init(fsm, param);
  // Done ahead of the early return below, so the configured areas run even without an owner or a
  // projectile name; only the extras from the tables then drop out.
  for (const StateBuffInfo& info : stateBuffInfos) InitExecutionInfo(info);

  const bool canAddBuffFromConfig = owner() && !projectileName.empty() && !stateBuffInfos.empty();
  if (!canAddBuffFromConfig) return;
  owner_ = owner();
  // The handler covers buffs gained from now on; the direct call below covers those that the owner
  // already has.
  owner_->onBuffAdded += {this, &ProjectileMultiStatusEffectState::OnOwnerBuffAdded};
  StatusEffectDataManager::GetEffectForStateDatasByProjectileName(projectileName, buffData_);
  TryAddStatusEffectFromConfig();
}

void ProjectileMultiStatusEffectState::StateEnded(AIBehaviors& fsm) {
  // Comes first, so that a buff landing on the owner during the clean-up cannot add another
  // execution.
  StopListening();
  buffData_.clear();
  // The exchange empties the member before the walk. Left filled, it would double on the next
  // entry: two configured areas would become four executions.
  for (const auto& execution : std::exchange(executionInfos_, {})) {
    if (projController_) execution->Finish(execution->info, *projController_);
  }
  ProjectileMoveState::StateEnded(fsm);
}

void ProjectileMultiStatusEffectState::DoAction(AIBehaviors& fsm) {
  ProjectileMoveState::DoAction(fsm);
  // Walks by index and reads the size on each pass, because an update can append and so invalidate
  // iterators. If one is appended to a list of two, the loop goes on to index 2 in the same
  // update.
  for (std::size_t i = 0; i < executionInfos_.size(); ++i) {
    const std::shared_ptr<ExecutionInfo> execution = executionInfos_[i];
    const StateBuffInfo& info = execution->info;
    // Puppets are a kind of target only for the single state.
    if (info.isValid() && info.targetType != StateBuffInfo::AffectionTargetType::OwnerPuppet) {
      execution->Update(info, *projController_);
    }
  }
}

// The entry lives on the heap, so the returned reference stays good when the vector grows.
auto ProjectileMultiStatusEffectState::InitExecutionInfo(const StateBuffInfo& info) -> ExecutionInfo& {
  ExecutionInfo& execution = *executionInfos_.emplace_back(std::make_shared<ExecutionInfo>());
  execution.info = info;
  return execution;
}

void ProjectileMultiStatusEffectState::StopListening() {
  if (owner_) owner_->onBuffAdded -= {this, &ProjectileMultiStatusEffectState::OnOwnerBuffAdded};
}

// Can be called any number of times: a row whose effect name is already in the list is skipped,
// whether a configured area or an earlier row put it there.
void ProjectileMultiStatusEffectState::TryAddStatusEffectFromConfig() {
  if (!owner()) return;
  for (const auto& row : buffData_) {
    const auto hasEffect = [&](const auto& execution) { return execution->info.effectName == row->effectName; };
    if (!owner()->ContainsStatusEffect(row->requiredBuff) || std::ranges::any_of(executionInfos_, hasEffect)) continue;

    // `front()` is there because Init loads the rows only when `stateBuffInfos` has an entry, and
    // StateEnded clears them.
    StateBuffInfo& info = InitExecutionInfo(stateBuffInfos.front()).info;
    // The table's number is taken as the enum value unchecked, so reordering the enum would change
    // what the rows mean.
    info.targetType = static_cast<StateBuffInfo::AffectionTargetType>(row->targetType);
    info.effectName = row->effectName;
  }
}

void ProjectileMultiStatusEffectState::OnOwnerBuffAdded(Ref<FightableCharacter> maker, const std::string& buffName,
                                                        StatusEffectType type) {
  // Which buff arrived does not matter, since the rows are all tested again.
  TryAddStatusEffectFromConfig();
}

}  // namespace quillmoor
