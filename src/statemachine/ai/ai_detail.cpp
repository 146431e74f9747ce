/*
 * Makes an instance of an AI template below its owner and reads the clips, curves, states and
 * triggers from it. Initialize either reads it at once or leaves that to the animation loader's
 * answer; both ways end in OnReady. MergeStatesInto may then run at each refresh. It hands out
 * references into the instance, so Release must wait until a running state has been ended.
 */
#include "statemachine/ai/ai_detail.hpp"

#include "characters/appearance/animation_loaders.hpp"
#include "characters/appearance/data_holders.hpp"
#include "characters/entity/target_queries.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/list_util.hpp"

namespace quillmoor {

void AIDetail::Initialize(SceneObject& owner, SceneObject& aiObjPrefab, bool takesRandomState, int newPriority) {
  Release();
  name = aiObjPrefab.GetName();
  priority = newPriority;
  randomState = takesRandomState;

  // Made as a root, so that its states are created even below an owner that is inactive.
  aiObj_ = Instantiate(aiObjPrefab);
  aiObj_->GetTransform().SetParent(owner.GetTransform(), Keep::LocalPose);
  aiObj_->SetActive(false);

  const auto player = owner.GetComponent<Player>();
  const auto loader = aiObj_->GetComponent<PlayerAnimationLoader>();
  // Only a player whose template has a loader waits; otherwise the detail is ready before
  // Initialize returns.
  if (!player || !loader) return OnReady();
  loader->Load(player->playerData.careerID, {this, &AIDetail::OnReady});
}

void AIDetail::OnReady() {
  if (!aiObj_) return;
  if (const auto loader = aiObj_->GetComponent<AnimCurveLoader>()) animCurve = loader->animCurve;
  if (const auto clips = aiObj_->GetComponent<ClipPlayer>()) animStates = clips->GetStates();
  if (const auto machine = aiObj_->GetComponent<AIBehaviors>()) {
    if (machine->initialState) initialStateName = machine->initialState->name;
    if (machine->statesGameObject) ReadStates(*machine->statesGameObject);
  }
  isReady_ = true;
}

void AIDetail::ReadStates(const SceneObject& statesObject) {
  const auto states = statesObject.GetComponents<BaseState>();
  if (randomState) {
    // Drawn once for each Initialize, so later refreshes keep the same state.
    if (!states.empty()) states_.push_back(CommonExtern::Sample(states));
  } else {
    for (const Ref<BaseState>& state : states) {
      if (UtilEx::FindState(states_, state->name)) {
        Log::Warning("Duplicated state name [{0}] in AI prefab [{1}]", state->name, name);
      } else {
        states_.push_back(state);
      }
    }
  }

  for (const Ref<BaseTrigger>& trigger : statesObject.GetComponents<BaseTrigger>()) {
    // The target's name is kept because a merge may point the trigger at another AI's state, and a
    // later one must still find the original.
    triggers_.push_back({trigger, trigger->transitionState ? trigger->transitionState->name : ""});
  }
}

void AIDetail::Release() {
  RenewIdentity();  // Animations that are still loading no longer answer to this detail.
  isReady_ = false;
  name.clear();
  initialStateName.clear();
  animCurve = nullptr;
  animStates.clear();
  states_.clear();
  triggers_.clear();
  // The exchange empties aiObj_ first, so the detail already counts as invalid while the instance
  // is being destroyed.
  DestroyImmediate(std::exchange(aiObj_, nullptr));
}

bool AIDetail::Owns(const Component& component) const {
  return aiObj_ && component.GetTransform().IsChildOf(aiObj_->GetTransform());
}

void AIDetail::MergeStatesInto(std::vector<Ref<BaseState>>& merged) {
  for (const Ref<BaseState>& own : states_) {
    if (!own) continue;
    const Ref<BaseState> other = UtilEx::FindState(merged, own->name);
    if (!other) merged.push_back(own);

    for (TriggerLink& link : triggers_) {
      // Triggers to a state that was not kept, such as one passed over in the random draw, stay as
      // they are.
      if (!link.trigger || link.transitionStateName != own->name) continue;
      // Suppose both AIs have a state "hit". While the other one holds the name, this trigger
      // leads there and is marked. Once that AI is gone, the mark makes the next merge lead it
      // back to this detail's own "hit". Without either, the trigger is already right.
      if (other || link.redirected) link.trigger->transitionState = other ? other : own;
      link.redirected = static_cast<bool>(other);
    }
  }
}

}  // namespace quillmoor
