/*
 * Joins a state machine to a replication agent. A requested change of state passes
 * ChangeStateHandler, which turns it down on a replica unless a forced change has opened the gate,
 * and a completed one is announced by name through an event. Creation finds the machine, wires it
 * up and starts the repeating network update, so it has to come before spawning, which activates
 * the machine and enters the initial state.
 */
#include "characters/entity/net_object.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_animation_state.hpp"

namespace quillmoor {
namespace {

constexpr float kNetworkUpdatePeriod = 0.1f;

const std::string& NameOf(Ref<BaseState> state) {
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string none;
  return state ? state->name : none;
}

}  // namespace

ENGINE_TYPE(NetObject, GameplayObject) {}

void NetObject::Created() {
  GameplayObject::Created();
  fsm = GetComponent<AIBehaviors>();
  fsm->stateChangeHandler = {this, &NetObject::ChangeStateHandler};
  fsm->onStateChanged += {this, &NetObject::OnStateChanged};
  fsm->sightDistance = 0.0f;
  CallRepeatedly(0.0f, kNetworkUpdatePeriod, {this, &NetObject::NetworkUpdate});
}

void NetObject::Enabled() {
  GameplayObject::Enabled();
  if (!std::exchange(inited_, true)) InitNetwork();
}

void NetObject::Destroyed() {
  GameplayObject::Destroyed();
  if (fsm) fsm->onStateChanged -= {this, &NetObject::OnStateChanged};
}

void NetObject::OnSpawned() {
  syncAgent.SetRole(Role::Local);
  // Shown and made solid before the initial state is entered, so a state that hides the object on
  // entry keeps its effect.
  EnableRender(true);
  EnableCollider(true);
  fsm->SetActive(true);
  fsm->ChangeActiveState(fsm->initialState);
}

void NetObject::OnDespawned() {
  fsm->SetActive(false);
  ClearFXs();
  ClearStateGlobalAction();
}

void NetObject::SetNetworkID(int id) {
  networkID_ = id;
  if (id != 0) ResetNetworkRole();
}

const std::string& NetObject::GetCurrentStateName() const { return NameOf(GetCurrentState()); }

const std::string& NetObject::GetPreviousStateName() const { return NameOf(fsm ? fsm->previousState() : nullptr); }

bool NetObject::ChangeStateByName(std::string_view stateName, bool nullable) {
  if (const Ref<BaseState> state = GetStateByName(stateName)) {
    ChangeActiveState(state);
    return true;
  }
  if (!nullable && !isBuilding()) Log::Error("Cannot find state [{0}] on character [{1}].", stateName, GetName());
  return false;
}

void NetObject::ForceChangeState(Ref<BaseState> newState, const BaseState::InitParam* param) {
  // Puts back the former value, not plain false, so a forced change made inside another one leaves
  // the outer one still allowed.
  const ScopeExit restore(
      [this, before = std::exchange(canSlaveChangeState_, true)] { canSlaveChangeState_ = before; });
  fsm->ChangeActiveState(newState, param);
}

bool NetObject::ForceChangeStateByName(std::string_view stateName, const BaseState::InitParam* param) {
  const Ref<BaseState> state = GetStateByName(stateName);
  if (!state) return false;
  ForceChangeState(state, param);
  return true;
}

void NetObject::SyncRemoteState(std::string_view stateName, const BaseState::InitParam* param) {
  if (ForceChangeStateByName(stateName, param)) return;
  Log::Error(
      "Cannot find synced state [{0}] on character [{1}], did you forget to run Game/Gen CharacterStates menu "
      "command?.",
      stateName, GetName());
}

void NetObject::SetInitialStateName(std::string_view stateName, bool forceToInitialState) {
  const Ref<BaseState> state = GetStateByName(stateName);
  if (!state) return;
  fsm->initialState = state;
  SetInitialAnimation(*state);
  // This is a normal change, so a replica takes over the new initial state and its animation but
  // stays in its current state.
  if (forceToInitialState) ChangeActiveState(state);
}

void NetObject::SetInitialAnimation(const BaseState& state) {
  const auto player = GetComponentInChildren<ClipPlayer>();
  if (!player || state.animationStates.empty() || !state.animationStates.front()) return;
  if (const Ref<AnimationClip> clip = player->GetClip(state.animationStates.front()->name)) {
    player->SetDefaultClip(clip);
    player->Play();
  }
}

AIBehaviors::StateChangeVerdict NetObject::ChangeStateHandler(Ref<BaseState> curState, Ref<BaseState> newState) {
  // An empty reference is a verdict in itself and refuses the change, whereas nullopt gives no
  // verdict and lets the requested state stand.
  if (syncAgent.isSlave() && !canSlaveChangeState_) return Ref<BaseState>();
  return std::nullopt;
}

void NetObject::OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) {
  // A change to no state raises no event, as there is no name to pass on.
  if (newState) OnCurrentStateChangedEvent(newState->name);
}

}  // namespace quillmoor
