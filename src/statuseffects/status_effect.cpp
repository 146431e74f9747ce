/*
 * Runs one effect from Setup through OnStart and repeated updates to OnFinish, after which the
 * same instance can be set up again. Its time lives in a list of stacks: OnStart adds the first,
 * Merge adds or retimes them, and each update ages them and sums what is left. The logics are
 * updated alongside, and the lifecycle decides whether spent stacks, finished logics or either of
 * them end the effect. OnFinish must empty the list, since the next OnStart only appends to it.
 */
#include "statuseffects/status_effect.hpp"

#include <algorithm>

#include "content/tables/status_effect_data.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/logics/health/shield_logic.hpp"

namespace quillmoor {
namespace {

using enum StatusEffect::Lifecycle;

// DurationOrDone belongs to both groups, so it needs a duration as well as logics, and ends with
// whichever runs out first.
bool IsTimed(StatusEffect::Lifecycle lifecycle) { return lifecycle == Duration || lifecycle == DurationOrDone; }
bool WaitsForLogics(StatusEffect::Lifecycle lifecycle) {
  return lifecycle == AllLogicDone || lifecycle == DurationOrDone;
}

}  // namespace

ENGINE_TYPE(StatusEffect, Component) {
  type.Field("name", &StatusEffect::name)
      .Field("lifecycle", &StatusEffect::lifecycle)
      .Field("duration", &StatusEffect::duration)
      .Field("effectTag", &StatusEffect::effectTag)
      .Field("effectType", &StatusEffect::effectType)
      .Field("effectDamageType", &StatusEffect::effectDamageType)
      .Field("duplicateDealType", &StatusEffect::duplicateDealType)
      .Field("maxAccumulateTimes", &StatusEffect::maxAccumulateTimes)
      .Field("accumulateDurationType", &StatusEffect::accumulateDurationType)
      .Field("updateOnSlave", &StatusEffect::updateOnSlave)
      .Field("blockStatus", &StatusEffect::blockStatus)
      .Field("subLogics", &StatusEffect::subLogics)
      .Field("isEnabled", &StatusEffect::isEnabled);
}

bool StatusEffect::InnerData::Update() {
  // Of the untimed stacks only those under Forever stay. Under AllLogicDone the stack goes at the
  // first update while the effect runs on, so a running effect can have an empty list.
  if (!IsTimed(lifecycle)) return lifecycle == Forever;
  remainDuration -= Time::Delta();
  return remainDuration > 0.0f;
}

void StatusEffect::Created() {
  if (effectTag.empty()) effectTag = name;
  // Later loops call the logics without a null check and rely on this.
  std::erase(subLogics, nullptr);
}

bool StatusEffect::Validate(SceneObject& target) {
  if (IsTimed(lifecycle) && duration <= 0.0f) return false;
  return !WaitsForLogics(lifecycle) || !subLogics.empty();
}

bool StatusEffect::Setup(SceneObject& target, Ref<SceneObject> maker) {
  if (!Validate(target)) return false;
  owner_ = target;
  maker_ = maker;
  markedAsRemoveRemotely = isRunning_ = isFinished_ = false;
  // The first application counts as one reference. Two merges under ReferenceCount make it 3, and
  // then three removals are needed.
  referenceCount_ = 1;
  // A row with zero or less leaves the present limit as it is.
  if (effectData && effectData->maxAccumulateTimes > 0) maxAccumulateTimes = effectData->maxAccumulateTimes;

  for (const Ref<BaseSubLogic>& logic : subLogics) {
    if (!logic->Setup(target, *this)) return false;
    if (!shieldLogic_) shieldLogic_ = Cast<ShieldLogic>(logic);
  }
  return true;
}

void StatusEffect::OnStart() {
  // Set before the logics start, because TellLogics passes nothing on to them while the effect is
  // not running.
  isRunning_ = true;
  isFinished_ = false;
  accumulatedTimes_ = 0;
  remainDuration_ = maxDuration_ = AddInnerData()->duration;
  for (const Ref<BaseSubLogic>& logic : subLogics) logic->OnStart();
}

// Stacks and logics are both updated before the verdict, so the logics still get their update in
// the frame in which the last stack expires. Forever meets none of the conditions and ends only by
// removal.
bool StatusEffect::OnUpdate() {
  const bool hasStacks = OnUpdateInnerDataList();
  const bool hasWork = UpdateLogics();
  const bool ends = lifecycle == Once || (IsTimed(lifecycle) && !hasStacks) || (WaitsForLogics(lifecycle) && !hasWork);
  if (ends) isFinished_ = true;
  return !ends;
}

// Stacks with 3 and 5 seconds left give a remaining time of 8. The index moves on only past a
// stack that stays, since a removal shifts the next one into its place; the size is read anew each
// round because a logic's reaction may end the effect and clear the list.
bool StatusEffect::OnUpdateInnerDataList() {
  maxDuration_ = remainDuration_ = 0.0f;
  for (std::size_t i = 0; i < innerDataList_.size();) {
    InnerData& stack = *innerDataList_[i];
    if (stack.Update()) {
      remainDuration_ += stack.remainDuration;
      maxDuration_ += stack.duration;
      ++i;
    } else {
      DeclineAccumulation(innerDataList_[i]);
    }
  }
  return !innerDataList_.empty();
}

// Every logic is updated, but only those that can be done count towards the result. One running
// and one done give true, two done give false, and with none that can be done the effect does not
// end on their account.
bool StatusEffect::UpdateLogics() {
  bool anyDoneable = false;
  bool anyRunning = false;
  for (const Ref<BaseSubLogic>& logic : subLogics) {
    const bool running = logic->OnUpdate();
    if (!logic->doneable()) continue;
    anyDoneable = true;
    anyRunning |= running;
  }
  return anyRunning || !anyDoneable;
}

void StatusEffect::OnFinish() {
  // Runs on leaving, also after an exception. Until then the effect still counts as running, which
  // makes the controller refuse to add it again from within a logic's finish.
  const ScopeExit becomeIdle([this] {
    isRunning_ = false;
    innerDataList_.clear();
  });
  if (isFinished_) onPreFinished();
  for (const Ref<BaseSubLogic>& logic : subLogics) logic->OnFinish();
}

// The incoming effect's setting decides, not the running one's. True also covers Discard, where
// nothing changes.
bool StatusEffect::Merge(const StatusEffect& other) {
  switch (other.duplicateDealType) {
    case DuplicateDealType::Discard: break;
    case DuplicateDealType::ResetDuration:
      if (!innerDataList_.empty()) innerDataList_.front()->ResetDuration();
      break;
    case DuplicateDealType::AddDuration:
      // Only the oldest stack is extended: 2 seconds left and an application of 5 make 7, while
      // its full duration stays the same.
      if (!innerDataList_.empty()) innerDataList_.front()->AddDuration(other);
      break;
    case DuplicateDealType::Restart: return false;
    case DuplicateDealType::Accumulate:
      // A limit of 2 allows three stacks in all. At the limit no stack is added, but the times are
      // still adjusted, so UseLastDuration keeps refreshing them.
      if (accumulatedTimes_ < maxAccumulateTimes) Accumulate();
      AccumulateDuration();
      break;
    case DuplicateDealType::ReferenceCount: IncreaseRefCount(); break;
  }
  return true;
}

StatusEffect::InnerDataPtr StatusEffect::AddInnerData() {
  // The stack keeps the row of its own application, as effectData may be replaced while the effect
  // runs. The owner must be set before ResetDuration, which asks it for the adjusted duration.
  const auto stack = std::make_shared<InnerData>(InnerData{this, lifecycle, effectData});
  stack->ResetDuration();
  innerDataList_.push_back(stack);
  return stack;
}

StatusEffect::InnerDataPtr StatusEffect::LeastBy(float InnerData::* time) const {
  InnerDataPtr least;
  for (const InnerDataPtr& stack : innerDataList_) {
    if (!least || (*stack).*time <= (*least).*time) least = stack;
  }
  return least;
}

void StatusEffect::Accumulate() {
  const InnerDataPtr stack = AddInnerData();
  OnAccumulate(*stack);
  TellLogics(&BaseSubLogic::OnAccumulate, *stack);
}

void StatusEffect::AccumulateDuration() {
  // A logic told of the new stack may have ended the effect, which leaves no stacks to adjust.
  if (innerDataList_.empty()) return;
  if (accumulateDurationType == AccumulateDurationType::UseFirstDuration) {
    // With 2 seconds left on the old stack and 5 on the new, both continue with 2; UseLastDuration
    // would put both back to the full 5.
    const float least = GetMinRemainDurationInnerData()->remainDuration;
    for (const InnerDataPtr& stack : innerDataList_) stack->SetRemainDuration(least);
  } else if (accumulateDurationType == AccumulateDurationType::UseLastDuration) {
    for (std::size_t i = 0; i < innerDataList_.size(); ++i) innerDataList_[i]->ResetDuration();
  }
}

// Taken by value, so the stack outlives its removal from the list. Only under UseSelfDuration are
// the logics told, as the other two modes give all stacks equal times on accumulating and let them
// expire together.
void StatusEffect::DeclineAccumulation(InnerDataPtr stack) {
  // Off the list first, so that nothing which the logics set off can take the same stack off again.
  if (std::erase(innerDataList_, stack) > 0 && DecreaseAccumulationAvailable()) AccumulationDecrease(*stack);
}

void StatusEffect::AccumulationDecrease(const InnerData& stack) {
  // The count leaves out the first stack. Three stacks count as 2; two expiries bring it to 0, and
  // the last one is not reported as a decrease.
  if (accumulatedTimes_ <= 0) return;
  OnAccumulationDecrease(stack);
  TellLogics(&BaseSubLogic::OnAccumulationDecrease, stack);
}

void StatusEffect::TellLogics(void (BaseSubLogic::*hook)(const InnerData&), const InnerData& stack) {
  // One logic's reaction can end the effect, and the others must not register anything after their finish.
  for (const Ref<BaseSubLogic>& logic : subLogics) {
    if (isRunning_) ((*logic).*hook)(stack);
  }
}

void StatusEffect::IncreaseRefCount() {
  if (duplicateDealType == DuplicateDealType::ReferenceCount) ++referenceCount_;
}

bool StatusEffect::DecreaseRefCount() {
  // Other kinds give true at once and leave the count untouched.
  return duplicateDealType != DuplicateDealType::ReferenceCount || --referenceCount_ <= 0;
}

bool StatusEffect::IsAnyLogicAvailable() const {
  return std::ranges::any_of(subLogics, [](const Ref<BaseSubLogic>& logic) { return logic->IsAvailable(); });
}

}  // namespace quillmoor
