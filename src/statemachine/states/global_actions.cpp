/*
 * Carries out what states do to their object beyond their own life: setting marks and starting or
 * stopping named bundles of effects and sounds. Execute calls ExecuteImpl once the start is
 * crossed; with startFrame 10, a step from 9 to 12 fires and the next from 12 does not. Bundles
 * are registered with the object by name, and that name is how they are found again.
 */
#include "statemachine/states/global_actions.hpp"

#include "engine/core/types/describe.hpp"
#include "statemachine/runner/state_component.hpp"

namespace quillmoor {

ENGINE_RECORD(GlobalAction) {
  type.Field("startFrame", &GlobalAction::startFrame).Field("startTime", &GlobalAction::startTime);
}

ENGINE_TYPE(GlobalMarkAction, GlobalAction) {
  type.Field("markScope", &GlobalMarkAction::markScope)
      .Field("action", &GlobalMarkAction::action)
      .Field("mark", &GlobalMarkAction::mark);
}

ENGINE_TYPE(StartGlobalAction, GlobalAction) {
  type.Field("actionName", &StartGlobalAction::actionName)
      .Field("lifecycle", &StartGlobalAction::lifecycle)
      .Field("baseFXs", &StartGlobalAction::baseFXs)
      .Field("audioInfos", &StartGlobalAction::audioInfos);
}

ENGINE_TYPE(StopGlobalAction, GlobalAction) {
  type.Field("actionNames", &StopGlobalAction::actionNames).Field("stopAll", &StopGlobalAction::stopAll);
}

void GlobalMarkAction::ExecuteImpl(GameplayObject& go) {
  if (action == Action::Add) go.AddStateGlobalMark(mark, markScope);
  if (action == Action::Remove) go.RemoveStateGlobalMark(mark, markScope);
}

void StartGlobalAction::ExecuteImpl(GameplayObject& go) {
  if (actionName.empty() || go.ContainsStateGlobalAction(actionName)) return;
  // The object runs a copy, which can still be stopped when the state has gone with its AI.
  auto running = std::make_shared<StartGlobalAction>(*this);
  // Plays from the copy's lists and before the move, which leaves `running` empty.
  StateComponent::PlayFX(go.GetObject(), running->baseFXs);
  StateComponent::PlayAudio(go.GetObject(), running->audioInfos);
  go.RegisterStateGlobalAction(std::move(running));
}

void StartGlobalAction::Stop() {
  // Acts on this object's own lists, so it is meant for the registered copy; the state's record
  // itself was never played.
  StateComponent::StopFX(baseFXs);
  StateComponent::StopAudio(audioInfos);
}

void StartGlobalAction::OnSwitchToNewState(GameplayObject& go) const {
  // Called on the state's record, it reaches the running copy by name. With Always the bundle goes
  // on.
  if (lifecycle == Lifecycle::StopOnSwitchToNewState) go.UnregisterStateGlobalAction(actionName);
}

void StopGlobalAction::ExecuteImpl(GameplayObject& go) {
  // Takes precedence: actionNames is then ignored.
  if (stopAll) return go.ClearStateGlobalAction();
  for (const std::string& actionName : actionNames) go.UnregisterStateGlobalAction(actionName);
}

}  // namespace quillmoor
