/*
 * Takes a dropped reward through its life in three states: one bounces it to rest, one waits for
 * the hero and flies to him, and one hides it and gives it back to the pool. RewardBaseState holds
 * what they share, namely the reward, the clock and the starting and stopping of effects, so each
 * Init and StateEnded override calls its base. PreAction returns false when a state is over; which
 * state comes next is not decided here.
 */
#include "rooms/pickups/reward_states.hpp"

#include <limits>

#include "characters/entity/character_move_agent.hpp"
#include "characters/npc/pooled_release.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/pickups/reward.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/state_component.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {
namespace {

/// These states have no frames, so whatever is marked to be kept is kept.
constexpr int kPastEveryFrame = std::numeric_limits<int>::max();

const GameGlobalSettings::RewardOptions& Options() { return GameGlobalSettings::Instance->rewardOptions; }

/// So that several rewards do not all reach the same spot of the hero.
float AboutOneMetre() { return Random::Range(0.8f, 1.2f); }

}  // namespace

ENGINE_TYPE(RewardBaseState, GameObjectBaseState) {
  type.Field("stateFXs", &RewardBaseState::stateFXs)
      .Field("audioInfos", &RewardBaseState::audioInfos)
      .Field("duration", &RewardBaseState::duration);
}

void RewardBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  GameObjectBaseState::Init(fsm, param);
  // Without a Reward component no clock or effect is started, and PreAction returns false.
  // Overrides test reward_ again because this return does not stop them.
  if (!FindOnce(reward_, fsm)) return LogMissingComponent<Reward>(*this);
  // Must come before PlayFX, or it would clear this state's own effects as well.
  if (stopOtherFXs()) reward_->ClearFXs();
  currentTime_ = 0.0f;
  StateComponent::PlayFX(fsm.GetObject(), 0, 0.0f, stateFXs);
  StateComponent::PlayAudio(fsm.GetObject(), 0, 0.0f, audioInfos);
}

void RewardBaseState::StateEnded(AIBehaviors& fsm) {
  StateComponent::StopFX(stateFXs, kPastEveryFrame);
  StateComponent::StopAudio(audioInfos, kPastEveryFrame);
  GameObjectBaseState::StateEnded(fsm);
}

bool RewardBaseState::PreAction(AIBehaviors& fsm) {
  if (!GameObjectBaseState::PreAction(fsm) || !reward_) return false;
  currentTime_ += Time::Delta();
  // The frame's time is already added: with a duration of 1, the state goes on at exactly 1 and
  // ends beyond it.
  return !durationLimited() || currentTime_ <= duration;
}

void RewardBaseState::EnableGravity(bool enabled) const {
  if (reward_) reward_->moveAgent()->EnableGravity(enabled);
}

ENGINE_TYPE(RewardBornState, RewardBaseState) {}

void RewardBornState::Init(AIBehaviors& fsm, const InitParam* param) {
  RewardBaseState::Init(fsm, param);
  if (!reward_) return;

  const auto& drop = Options().dropArgs;
  Transform& transform = reward_->GetTransform();
  transform.SetRotation(MathHelper::RandomRatationByUp());
  // The shift is along the reward's own up axis, which a turn about the up direction leaves
  // vertical.
  transform.Translate(Vector3::up * drop.bornHeight, Space::Self);
  hSpeed_ = Random::Range(drop.hSpeedMin, drop.hSpeedMax);
  vSpeed_ = Random::Range(drop.vSpeedMin, drop.vSpeedMax);
  moveTime_ = 0.0f;
  finished_ = false;
  // DoAction works out the fall itself, so the agent's gravity would be added on top. StateEnded
  // turns it on again.
  EnableGravity(false);
}

void RewardBornState::StateEnded(AIBehaviors& fsm) {
  RewardBaseState::StateEnded(fsm);
  EnableGravity(true);
}

bool RewardBornState::PreAction(AIBehaviors& fsm) { return RewardBaseState::PreAction(fsm) && !finished_; }

void RewardBornState::DoAction(AIBehaviors& fsm) {
  const auto& drop = Options().dropArgs;
  const float deltaTime = Time::Delta();
  moveTime_ += deltaTime;
  // Speed since the last bounce. With a vSpeed_ of 4 and a gravity of -10 it is 2 after 0.2
  // seconds and -4 after 0.8, so the setting must be negative for the reward to come down.
  const float rise = vSpeed_ + drop.gravity * moveTime_;

  const CollisionFlags contact = reward_->moveAgent()->MoveRelatively(hSpeed_ * deltaTime, rise * deltaTime, 0.0f);
  if ((contact & CollisionFlags::Below) != CollisionFlags::None) {
    // Each landing starts a new hop with its own clock. Landing at -4 with a vAttenuation of 0.5
    // gives a new vSpeed_ of 2, and the sideways speed shrinks by its own factor.
    moveTime_ = 0.0f;
    hSpeed_ *= drop.hAttenuation;
    vSpeed_ = -rise * drop.vAttenuation;
  }
  // vSpeed_ is the launch speed of the current hop and not the present speed, so it changes only
  // on landing. With a stopSpeedV of 0.5, launches of 4, 2 and 1 go on and the one of 0.5 ends the
  // state.
  if (vSpeed_ <= drop.stopSpeedV) finished_ = true;
}

ENGINE_TYPE(RewardPickingState, RewardBaseState) {}

void RewardPickingState::Init(AIBehaviors& fsm, const InitParam* param) {
  RewardBaseState::Init(fsm, param);
  // Two separate draws: the height aimed at above the target, and the distance that counts as
  // arrival, whose square lies between 0.64 and 1.44.
  heightOffset_ = Vector3::up * AboutOneMetre();
  const float threshold = AboutOneMetre();
  sqrPickingThreshold_ = threshold * threshold;
  pickingTarget_ = nullptr;
  moveTime_ = 0.0f;
}

void RewardPickingState::StateEnded(AIBehaviors& fsm) {
  RewardBaseState::StateEnded(fsm);
  if (reward_) reward_->EnableCollider(true);
  EnableGravity(true);
}

bool RewardPickingState::PreAction(AIBehaviors& fsm) {
  // While no hero is near, the search repeats each frame and a limited duration can end the wait.
  // Once there is a target the duration no longer counts, and the flight lasts until arrival.
  if (reward_ && !pickingTarget_) DetectTarget();
  return pickingTarget_ ? Fly() : RewardBaseState::PreAction(fsm);
}

void RewardPickingState::DetectTarget() {
  const Ref<SceneObject> hero = reward_->GetPickingTarget();
  if (!hero) return;
  pickingTarget_ = &hero->GetTransform();
  // Both stay off for the flight; StateEnded restores them.
  EnableGravity(false);
  reward_->EnableCollider(false);
}

bool RewardPickingState::Fly() {
  const auto toHero = [this] { return pickingTarget_->GetPosition() - reward_->GetTransform().GetPosition(); };
  moveTime_ += Time::Delta();
  // moveTime_ grows only in flight, so the wait adds no speed: a flySpeed of 5 and an acceleration
  // of 10 give 10 after half a second.
  const float speed = Options().flySpeed + Options().flyAceleration * moveTime_;
  reward_->moveAgent()->Move((toHero() + heightOffset_).Normalized() * speed * Time::Delta());

  // Measured afresh after the move and without height, since the flight aims above the target's
  // position. With a threshold of 1.1 the limit is 1.21, so a flat distance of 1 counts as
  // arrival.
  if (toHero().Flat().SqrMagnitude() >= sqrPickingThreshold_) return true;
  reward_->OnPicked();
  return false;
}

ENGINE_TYPE(RewardDisappearState, RewardBaseState) {
  type.Field("stateFXsOnTarget", &RewardDisappearState::stateFXsOnTarget);
}

void RewardDisappearState::Init(AIBehaviors& fsm, const InitParam* param) {
  RewardBaseState::Init(fsm, param);
  if (!reward_) return;

  // A pooled instance keeps these settings until OnSpawned reverses them.
  reward_->EnableRender(false);
  reward_->EnableCollider(false);
  reward_->DisableUIInfo();
  reward_->moveAgent()->SetEnabled(false);
  const Ref<SceneObject> hero = reward_->GetPickingTarget();
  // Plays on the hero if there is one to fly to, otherwise on the reward itself, as when the wait
  // ran out.
  StateComponent::PlayFX(hero ? *hero : reward_->GetObject(), 0, 0.0f, stateFXsOnTarget);
}

void RewardDisappearState::StateEnded(AIBehaviors& fsm) {
  StateComponent::StopFX(stateFXsOnTarget, kPastEveryFrame);
  RewardBaseState::StateEnded(fsm);
}

void RewardDisappearState::OnStateFinished(AIBehaviors& fsm) {
  RewardBaseState::OnStateFinished(fsm);
  if (!reward_) return;
  reward_->ClearFXs();
  // Effects are cleared before the object is handed back. If the pool does not take it, it is
  // destroyed, so nothing may use the reward after this.
  if (!ReturnToPool(PoolKey::REWARD, reward_->GetObject())) Destroy(reward_->GetObject());
}

}  // namespace quillmoor
