/*
 * Frames the life of a state: entry, a decision and an action in each frame, and exit. Subclasses
 * fill in `Init`, `Reason`, `Action` and `StateEnded`, while the methods here add the clock, the
 * triggers and the object finder around them. Triggers are set up at entry, asked before `Reason`,
 * and released at exit before `StateEnded`.
 */
#include "statemachine/runner/base_state.hpp"

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/trigger_list.hpp"

namespace quillmoor {

ENGINE_TYPE(BaseState, SavableComponent) {
  type.Field("isEnabled", &BaseState::isEnabled)
      .Field("name", &BaseState::name)
      .Field("triggers", &BaseState::triggers)
      .Field("ownsObjectFinder", &BaseState::ownsObjectFinder)
      .Field("objectFinder", &BaseState::objectFinder)
      .Field("movementSpeed", &BaseState::movementSpeed)
      .Field("movementAcceleration", &BaseState::movementAcceleration)
      .Field("rotationSpeed", &BaseState::rotationSpeed)
      .Field("animationStatesComponent", &BaseState::animationStatesComponent)
      .Field("animationStates", &BaseState::animationStates)
      .Field("audioClip", &BaseState::audioClip)
      .Field("audioVolume", &BaseState::audioVolume)
      .Field("audioPitch", &BaseState::audioPitch)
      .Field("audioPitchRandomness", &BaseState::audioPitchRandomness)
      .Field("loopAudio", &BaseState::loopAudio);
}

// The finder comes before the triggers, which receive it, and `Init` before the animation, so a
// subclass can choose there what to play.
void BaseState::InitState(AIBehaviors& fsm, const InitParam* param) {
  // A state may be entered again with its own parameters, which are about to be emptied.
  std::optional<InitParam> own;
  if (param == &initParam) param = &own.emplace(initParam);

  stateTime_ = 0.0f;
  prevStateTime_ = -1.0f;
  initParam.Clear();
  InitObjectFinder(fsm);
  InitTriggers(fsm);
  Init(fsm, param);
  PlayRandomAnimation(fsm);
  isInitialized_ = true;
}

// A fired trigger has already run its change by the time `CheckTriggers` returns, so this state
// may be over and `Reason` must not run.
bool BaseState::HandleReason(AIBehaviors& fsm) {
  if (!disableTriggers() && CheckTriggers(fsm)) return false;
  return Reason(fsm);
}

void BaseState::HandleAction(AIBehaviors& fsm) {
  // Time moves on before the action and the previous time after it, so `Action` sees both ends of
  // the step. With frames of 0.02 s the first action sees -1 and 0.02, the second 0.02 and 0.04.
  stateTime_ += Time::Delta();
  Action(fsm);
  prevStateTime_ = stateTime_;
}

void BaseState::EndState(AIBehaviors& fsm) {
  UninitTriggers(fsm);
  // `isInitialized` still reads true in here.
  StateEnded(fsm);
  isInitialized_ = false;
}

// A finder with custom tags stays the state's own; any other is replaced by the machine's, which
// the state then shares.
void BaseState::InitObjectFinder(AIBehaviors& fsm) {
  if (!objectFinder) objectFinder = CreateObjectFinder();
  if (objectFinder->useCustomTags) {
    ownsObjectFinder = true;
  } else {
    objectFinder = fsm.objectFinder;
  }
}

void BaseState::InitTriggers(AIBehaviors& fsm) {
  ForEachTrigger(triggers, [&](BaseTrigger& trigger) { trigger.HandleInit(fsm, objectFinder); });
}

void BaseState::UninitTriggers(AIBehaviors& fsm) {
  ForEachTrigger(triggers, [&](BaseTrigger& trigger) { trigger.HandleUninit(fsm); });
}

// The change starts after the search has returned. The result says that a trigger fired, not that
// the machine changed: even a refused change costs the state its action in this frame.
bool BaseState::CheckTriggers(AIBehaviors& fsm) {
  BaseTrigger* fired = FindTrigger(triggers, [&](BaseTrigger& trigger) { return trigger.CheckEvaluate(fsm); });
  if (fired) fired->ChangeToTransitionState(fsm);
  return fired != nullptr;
}

void BaseState::PlayRandomAnimation(AIBehaviors& fsm) {
  // A list that holds one empty slot, as by default, is not empty, so the machine can be asked to
  // play no record.
  if (!animationStates.empty()) fsm.PlayAnimation(PickAnimationState());
}

Ref<AIAnimationState> BaseState::PickAnimationState() const {
  if (animationStates.empty()) return nullptr;
  // The upper bound is exclusive: three records give an index from 0 to 2.
  return animationStates[Random::Range(0, static_cast<int>(animationStates.size()))];
}

}  // namespace quillmoor
