/*
 * Requests change the list of templates at once, but put off the merge by marking the manager
 * dirty. Tick does it after GoRefresh, once no valid detail is still waiting to be read. Refresh
 * gathers the states, exclusive AI first, hands them to the machine and enters the initial one.
 * Callbacks collected since the last refresh then run together, followed by onAIRefreshed.
 */
#include "statemachine/ai/ai_behavior_manager.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/ai/ai_detail.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/runner/ai_animation_state.hpp"

namespace quillmoor {
namespace {

// Runs the callback at once, since a refused request brings no refresh that would run it later.
void Refuse(std::string_view warning, const AIBehaviorManager::Callback& callback) {
  Log::Warning(warning);
  if (callback) callback();
}

}  // namespace

ENGINE_RECORD(AnimOverrideInfo) { type.Field("name", &AnimOverrideInfo::name).Field("clip", &AnimOverrideInfo::clip); }

ENGINE_TYPE(AIBehaviorManager, Component) {}

// The exclusive detail exists from the start and is merely invalid until a template is set, so the
// other methods use the pointer without a test.
AIBehaviorManager::AIBehaviorManager() : exclusiveAiDetail_(std::make_unique<AIDetail>()) {}

// Defined here because the unique_ptr members need AIDetail as a complete type to delete it.
AIBehaviorManager::~AIBehaviorManager() = default;

void AIBehaviorManager::Created() {
  anim_ = GetComponentInChildren<ClipPlayer>();
  ai_ = GetComponent<AIBehaviors>();
  curveMgr_ = GetComponent<AnimCurveManager>();
  fightableCharacter_ = GetComponent<FightableCharacter>();
}

void AIBehaviorManager::SetExclusiveAi(Ref<SceneObject> aiObjPrefab, std::span<const AnimOverrideInfo> overrideInfos,
                                       Callback callback) {
  if (!aiObjPrefab) return Refuse("Cannot set exclusive ai with a null ai object", callback);
  if (exclusiveAiDetail_->name != aiObjPrefab->GetName()) {
    // Must come before Initialize, which also releases the old instance but would not first end a
    // state of it that is still running.
    Release(*exclusiveAiDetail_);
    exclusiveAiDetail_->Initialize(GetObject(), *aiObjPrefab, false, 0);
  }
  // Replaced even when the template stays the same, so a call can change the clips alone. An empty
  // span drops the earlier overrides.
  animOverrideInfos_.assign(overrideInfos.begin(), overrideInfos.end());
  SetDirty(std::move(callback));
}

void AIBehaviorManager::AddCooperatedAi(Ref<SceneObject> aiObjPrefab, bool randomState, int priority,
                                        Callback callback) {
  if (!aiObjPrefab) return Refuse("Cannot add cooperated ai with a null ai object", callback);
  // For a name already in the list, the new randomState and priority are ignored, though a refresh
  // is still requested.
  if (!ContainsCooperatedAi(aiObjPrefab->GetName())) {
    auto detail = std::make_unique<AIDetail>();
    detail->Initialize(GetObject(), *aiObjPrefab, randomState, priority);
    cooperatedAiDetails_.push_back(std::move(detail));
  }
  SetDirty(std::move(callback));
}

void AIBehaviorManager::RemoveCooperatedAi(Ref<SceneObject> aiObjPrefab, Callback callback) {
  if (!aiObjPrefab) return Refuse("Cannot remove cooperated ai with a null ai object", callback);
  // The removal by name has already marked the manager dirty; this second SetDirty is there to
  // queue the callback.
  if (RemoveCooperatedAi(aiObjPrefab->GetName())) return SetDirty(std::move(callback));
  if (callback) callback();
}

bool AIBehaviorManager::RemoveCooperatedAi(std::string_view name) {
  const auto found = std::ranges::find(cooperatedAiDetails_, name, &AIDetail::name);
  if (found == cooperatedAiDetails_.end()) return false;
  // The detail leaves the list before its state is ended, so code run by EndState no longer finds
  // it there. The local keeps it alive until the return.
  const std::unique_ptr<AIDetail> detail = std::move(*found);
  cooperatedAiDetails_.erase(found);
  Release(*detail);
  SetDirty();
  return true;
}

bool AIBehaviorManager::ContainsCooperatedAi(std::string_view name) const {
  return std::ranges::find(cooperatedAiDetails_, name, &AIDetail::name) != cooperatedAiDetails_.end();
}

void AIBehaviorManager::Release(AIDetail& detail) {
  // A state that just vanished would leave the character walking, invincible or without colliders for good.
  if (const Ref<BaseState> state = ai_ ? ai_->currentState() : nullptr;
      state && state->isInitialized() && detail.Owns(*state)) {
    state->BeforeSwitchState(nullptr);
    state->EndState(*ai_);
  }
  // Comes last, because it destroys the instance that the state just ended belongs to.
  detail.Release();
}

void AIBehaviorManager::SetDirty(Callback callback) {
  isDirty_ = true;
  readyToRefresh_ = false;
  onCompleted_ += std::move(callback);
}

void AIBehaviorManager::Tick() {
  if (!isDirty_ || !readyToRefresh_ || !AllDetailsReady()) return;
  Refresh();
  // The flags and the callback list are cleared before any callback runs. A callback that makes a
  // new request thus starts a fresh round, and its own callback waits for the next refresh.
  isDirty_ = readyToRefresh_ = false;
  std::exchange(onCompleted_, {})();
  onAIRefreshed();
}

bool AIBehaviorManager::AllDetailsReady() const {
  // An invalid detail does not hold up the refresh, so cooperating AIs work without an exclusive
  // one.
  const auto isPending = [](const auto& detail) { return detail->isValid() && !detail->isReady(); };
  return !isPending(exclusiveAiDetail_) && std::ranges::none_of(cooperatedAiDetails_, isPending);
}

void AIBehaviorManager::Refresh() {
  // The merge is skipped here, but Tick still clears the flags and runs the callbacks.
  if (!anim_ || !ai_) return;
  ai_->SetEnabled(false);
  // Switches the machine on again however the function is left, after testing that it still
  // exists.
  const ScopeExit enableAgain([this] {
    if (ai_) ai_->SetEnabled(true);
  });

  States states;
  const std::string initialStateName = IntegrateExclusiveAi(states);
  // The key is widened to 64 bits before it is negated, as the negative of the smallest int does
  // not fit an int. Priorities 1, 5 and 3 get the keys -1, -5 and -3 and so come out as 5, 3, 1.
  StableSort(cooperatedAiDetails_, [](const auto& detail) { return -static_cast<std::int64_t>(detail->priority); });
  for (const auto& detail : cooperatedAiDetails_) {
    if (!detail->isValid()) continue;
    if (curveMgr_ && detail->animCurve) curveMgr_->MergeCurveData(detail->animCurve);
    Integrate(*detail, states);
  }
  ai_->ReplaceAllStates(std::move(states));

  // A dead fighter gets the new states but is not made to enter one.
  if (!fightableCharacter_ || !fightableCharacter_->isDead) EnterInitialState(initialStateName);
}

std::string AIBehaviorManager::IntegrateExclusiveAi(States& states) {
  AIDetail& detail = *exclusiveAiDetail_;
  // Without an exclusive template, the states on the machine's own statesGameObject take its
  // place. The name may be empty, which EnterInitialState accepts.
  if (!detail.isValid()) {
    if (ai_->statesGameObject) states = ai_->statesGameObject->GetComponents<BaseState>();
    return ai_->initialState ? ai_->initialState->name : "";
  }
  if (curveMgr_ && detail.animCurve) curveMgr_->ResetCurveData(detail.animCurve);
  Integrate(detail, states);
  return detail.initialStateName;
}

void AIBehaviorManager::Integrate(AIDetail& detail, States& states) {
  for (const Ref<ClipState>& animState : detail.animStates) {
    if (!animState) continue;
    // An override changes the clip but not the name it is added under: an entry "idle" with
    // another clip gives that clip to whatever plays "idle". This holds for cooperating AIs too,
    // and the first matching entry wins.
    const auto replaced = std::ranges::find(animOverrideInfos_, animState->GetName(), &AnimOverrideInfo::name);
    const Ref<AnimationClip> clip =
        replaced != animOverrideInfos_.end() ? Ref<AnimationClip>(replaced->clip) : animState->GetClip();
    anim_->AddClip(clip, animState->GetName());
  }
  detail.MergeStatesInto(states);
}

void AIBehaviorManager::EnterInitialState(const std::string& stateName) {
  if (ai_->states.empty()) return;
  const Ref<BaseState> named = ai_->GetStateByName(stateName);
  // An empty or unknown name falls back to the first merged state.
  const Ref<BaseState> state = named ? named : ai_->states.front();
  if (fightableCharacter_) {
    fightableCharacter_->ForceChangeState(state);
  } else if (const Ref<Character> character = RoomStatic::GetCharacter(ai_->GetName())) {
    character->SetInitialStateName(stateName, true);
  }

  if (!state || !anim_ || state->animationStates.empty() || !state->animationStates.front()) return;
  // Looked up in the player by name, where Integrate added the clips, so that an override counts
  // here as well.
  anim_->SetDefaultClip(anim_->GetClip(state->animationStates.front()->name));
  anim_->Play();
}

}  // namespace quillmoor
