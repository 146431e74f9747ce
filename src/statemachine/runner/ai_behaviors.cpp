/*
 * Runs the state machine of an object. Each Tick lets the global triggers change the state, then
 * lets the current state reason and, if that agrees, act. A change goes through ChangeActiveState,
 * which checks the rules, lets a handler redirect it, ends the old state and starts the new one.
 * Created gathers the components, prepares the triggers and sets isActive_, without which Tick
 * returns at once.
 */
#include "statemachine/runner/ai_behaviors.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/trigger_list.hpp"
#include "statemachine/support/component_helper.hpp"
#include "ui/audio/fmod_audio_source.hpp"

namespace quillmoor {
namespace {

// The entry "*" stands for any state, while an empty group matches none.
bool IsExistIn(const std::string& state, const std::vector<std::string>& stateGroup) {
  return std::ranges::any_of(stateGroup, [&](const std::string& entry) { return entry == "*" || entry == state; });
}

}  // namespace

ENGINE_RECORD(TaggedObjectFinder) { type.Field("useCustomTags", &TaggedObjectFinder::useCustomTags); }

ENGINE_TYPE(SavableComponent, Component) { type.Field("saveId", &SavableComponent::saveId); }

ENGINE_RECORD(AIBehaviors::TransitionRule) {
  type.Field("fromStates", &AIBehaviors::TransitionRule::fromStates)
      .Field("toStates", &AIBehaviors::TransitionRule::toStates);
}

ENGINE_TYPE(AIBehaviors, SavableComponent) {
  type.Field("initialState", &AIBehaviors::initialState)
      .Field("states", &AIBehaviors::states)
      .Field("triggers", &AIBehaviors::triggers)
      .Field("statesGameObject", &AIBehaviors::statesGameObject)
      .Field("objectFinder", &AIBehaviors::objectFinder)
      .Field("animationCallbackComponent", &AIBehaviors::animationCallbackComponent)
      .Field("animationCallbackMethodName", &AIBehaviors::animationCallbackMethodName)
      .Field("useSightTransform", &AIBehaviors::useSightTransform)
      .Field("sightTransform", &AIBehaviors::sightTransform)
      .Field("eyePosition", &AIBehaviors::eyePosition)
      .Field("raycastLayers", &AIBehaviors::raycastLayers)
      .Field("useSightFalloff", &AIBehaviors::useSightFalloff)
      .Field("sightFOV", &AIBehaviors::sightFOV)
      .Field("sightDistance", &AIBehaviors::sightDistance)
      .Field("health", &AIBehaviors::health)
      .Field("maxHealth", &AIBehaviors::maxHealth)
      .Field("damageMultiplier", &AIBehaviors::damageMultiplier);
}

bool AIBehaviors::TransitionRule::IsMatched(Ref<BaseState> from, Ref<BaseState> to) const {
  // A missing target never matches. A missing source, as before the first state, matches without a
  // look at the lists. Otherwise both must agree: from "Idle" to "*" lets Idle go anywhere, but
  // does nothing for Walk.
  return to && (!from || (IsExistIn(from->name, fromStates) && IsExistIn(to->name, toStates)));
}

void AIBehaviors::Created() {
  animationStates = GetComponent<AIAnimationStates>();
  navMeshAgent = GetComponent<MeshAgent>();
  // Has to come before InitGlobalTriggers, which hands the finder to each trigger.
  if (!objectFinder) objectFinder = CreateObjectFinder();
  InitGlobalTriggers();
  // Unless a sight transform is both wanted and set, a child object at eyePosition takes its
  // place, and the flag is cleared to match.
  if (!useSightTransform || !sightTransform) {
    sightTransform = SceneObject::Create("Sight Transform", GetTransform())->GetTransform();
    sightTransform->SetLocalPosition(eyePosition);
    useSightTransform = false;
  }
  currentDestination_ = GetTransform().GetPosition();
  isActive_ = true;
}

void AIBehaviors::Tick() {
  // A time scale of zero stops everything below, the triggers included.
  if (!isActive_ || Time::Scale() <= 0.0f) return;
  if (currentState_ && currentState_->RotatesTowardTarget()) RotateAgent();
  thisPos = GetTransform().GetPosition();
  HandleGlobalTriggers();
  // Reasoning may change the state or destroy it, so the field is read again for the action.
  if (currentState_ && currentState_->HandleReason(*this) && currentState_) currentState_->HandleAction(*this);
}

// Called on creation and again by each state change that goes ahead, so a trigger's HandleInit
// runs many times.
void AIBehaviors::InitGlobalTriggers() {
  ForEachTrigger(triggers, [this](BaseTrigger& trigger) { trigger.HandleInit(*this, objectFinder); });
}

void AIBehaviors::HandleGlobalTriggers() {
  // The walk goes on past a trigger that got its way. One that was refused or redirected ends it, and tries once more.
  const BaseTrigger* thwarted = FindTrigger(triggers, [this](BaseTrigger& trigger) {
    if (!trigger.CheckEvaluate(*this)) return false;
    trigger.ChangeToTransitionState(*this);
    // If the change worked, the wanted state is now the current one and the search moves on. If a
    // trigger wants Flee but the object is still in Idle, the search stops here and Flee is
    // requested again below.
    return trigger.transitionState && trigger.transitionState != currentState_;
  });
  if (thwarted) ChangeActiveState(thwarted->transitionState);
}

void AIBehaviors::ChangeActiveState(Ref<BaseState> newState, const BaseState::InitParam* param) {
  // The rules judge the state that was asked for. One that the handler puts in its place is not
  // checked again.
  if (!CheckTransitionRules(currentState_, newState)) return;
  // The handler is copied before the call, so it may replace stateChangeHandler while it runs.
  // Giving no answer keeps the requested state; answering with a null state cancels the change.
  if (const StateChangeHandler handler = stateChangeHandler)
    newState = handler(currentState_, newState).value_or(newState);
  if (!newState) return;

  InitGlobalTriggers();
  // Set before InitState, so that the new state can ask what came before it. When a state is
  // entered again, it finds itself here, which is how a float knows that it is being renewed.
  previousState_ = currentState_;
  if (previousState_ && previousState_->isInitialized()) {
    previousState_->BeforeSwitchState(newState);
    // BeforeSwitchState may destroy the old state, so the reference is tested again; the same goes
    // for newState below.
    if (previousState_) previousState_->EndState(*this);
  }
  if (newState) {
    // Assigned before InitState, so a change requested during the initialisation already starts
    // from the new state.
    currentState_ = newState;
    newState->InitState(*this, param);
  }
  onStateChanged(newState, previousState_);
}

void AIBehaviors::ChangeActiveStateByName(std::string_view stateName, const BaseState::InitParam* param) {
  if (const Ref<BaseState> state = GetStateByName(stateName)) return ChangeActiveState(state, param);
  Log::Error("Cannot find state [{0}] on game object [{1}]", stateName, GetName());
}

bool AIBehaviors::CheckTransitionRules(Ref<BaseState> fromState, Ref<BaseState> toState) const {
  // Without rules every change is allowed. As soon as the list has an entry, at least one rule
  // must match, and a null entry never does.
  return transitionRules.empty() || std::ranges::any_of(transitionRules, [&](const auto& rule) {
           return rule && rule->IsMatched(fromState, toState);
         });
}

Ref<BaseState> AIBehaviors::GetStateByIndex(int stateIndex) const {
  if (stateIndex >= 0 && stateIndex < stateCount()) return states[stateIndex];
  Log::Error("State Index: {0} is out of range.", stateIndex);
  return nullptr;
}

Ref<BaseState> AIBehaviors::GetStateByName(std::string_view stateName) const {
  // Empty slots are skipped, and of several states with the same name only the first can be
  // reached this way.
  for (const Ref<BaseState>& state : states) {
    if (state && state->name == stateName) return state;
  }
  return nullptr;
}

Ref<BaseState> AIBehaviors::GetState(const TypeInfo& type) const {
  const auto found = GetStates(type);
  return found.empty() ? nullptr : found.front();
}

std::vector<Ref<BaseState>> AIBehaviors::GetStates(const TypeInfo& type) const {
  std::vector<Ref<BaseState>> found = states;
  // Compares the exact type: asking for HitBaseState does not find a HitFloatState. The order of
  // the list is kept, so GetState returns the earliest match.
  std::erase_if(found, [&](const Ref<BaseState>& state) { return !state || &state->GetType() != &type; });
  return found;
}

void AIBehaviors::PlayAnimation(Ref<AIAnimationState> animState) {
  // A callback set here replaces the call by name entirely, and it is also called when there is no
  // record.
  if (onPlayAnimation) return onPlayAnimation(animState);
  if (animState) ComponentHelper::InvokeByName(animationCallbackComponent, animationCallbackMethodName, animState);
}

void AIBehaviors::PlayAudio() {
  if (!currentState_ || !currentState_->audioClip.IsValid()) return;
  FmodAudioSource::On(GetObject())->Play(currentState_->audioClip, FmodAudioType::Sound, currentState_->audioVolume);
}

}  // namespace quillmoor
