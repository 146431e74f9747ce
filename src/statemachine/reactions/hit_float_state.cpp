/*
 * Moves the character along a computed vertical throw: Init picks the rising speed and lifts the
 * character to its lowest starting height, then each update advances the curve, holds it under the
 * ceiling and changes the animation at the turn and at the landing. Within one entry the status
 * only goes forward, from Up through Down to Ground. The curve runs on state time plus
 * timeOffset_, which lets the ceiling cut the rise short.
 */
#include "statemachine/reactions/hit_float_state.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/collider_util.hpp"

namespace quillmoor {
namespace {

// Indices into animationStates. Index 0 is the initial animation, which the base supplies through
// GetInitAnimState.
constexpr std::size_t kHitDown = 1;
constexpr std::size_t kHitGround = 2;

}  // namespace

ENGINE_RECORD(HitFloatState::Args) {
  type.Field("raiseSpeed", &HitFloatState::Args::raiseSpeed)
      .Field("raiseSpeedRandom", &HitFloatState::Args::raiseSpeedRandom);
}

ENGINE_TYPE(HitFloatState, HitBaseState) {
  type.Field("argsMin", &HitFloatState::argsMin)
      .Field("argsMed", &HitFloatState::argsMed)
      .Field("argsMax", &HitFloatState::argsMax)
      .Field("raiseSpeedCon", &HitFloatState::raiseSpeedCon)
      .Field("fallAcceleration", &HitFloatState::fallAcceleration)
      .Field("initHeightFactor", &HitFloatState::initHeightFactor)
      .Field("maxFloatingHeight", &HitFloatState::maxFloatingHeight);
}

void HitFloatState::Init(AIBehaviors& fsm, const InitParam* param) {
  HitBaseState::Init(fsm, param);
  if (!character_) return;
  status_ = Status::Up;
  raiseSpeed_ = CalcRaiseSpeed(fsm);
  timeOffset_ = 0.0f;

  const Vector3 position = character_->GetTransform().GetPosition();
  // If no valid position is found, the ground counts as height 0. With the ground at 0, a collider
  // 2 high and a factor of 0.5, a character below height 1 is lifted to 1.
  const float ground = moveAgent().CalcValidPosition(position).value_or(Vector3::zero).y;
  const float lowestStart = ground + UtilEx::GetColliderHeight(character_->characterCollider) * initHeightFactor;
  if (position.y < lowestStart) SetHeight(lowestStart);
  heightLimitation_ = ground + maxFloatingHeight;
}

float HitFloatState::CalcRaiseSpeed(const AIBehaviors& fsm) const {
  // A hit without an intensity gives new lift only when this same state is being entered again.
  // After any other state the speed is 0, and the character starts to fall at once.
  if (hitIntensity() == 0) return fsm.previousState() == this ? raiseSpeedCon : 0.0f;
  const Args& args = GetCurrentArgs(argsMin, argsMed, argsMax);
  // The spread is -1, 0 or 1, so a speed of 6 with a share of 0.1 becomes 5.4, 6 or 6.6 before the
  // float factor.
  const auto spread = static_cast<float>(Random::Range(-1, 2));
  return floatFactor() * (args.raiseSpeed + args.raiseSpeed * args.raiseSpeedRandom * spread);
}

void HitFloatState::SetHeight(float height) {
  Transform& transform = character_->GetTransform();
  transform.SetPosition(transform.GetPosition().WithY(height));
}

bool HitFloatState::PreAction(AIBehaviors& fsm) {
  // The time skipped at the ceiling counts too: with a total of 1 second and an offset of 0.2, the
  // state is over once its own time passes 0.8.
  return HitBaseState::PreAction(fsm) && stateTotalTime >= stateTime_ + timeOffset_;
}

void HitFloatState::DoAction(AIBehaviors& fsm) {
  HitBaseState::DoAction(fsm);

  // The speed at the middle of the update makes the curve the same at any frame rate.
  const float deltaTime = Time::Delta();
  const float speed = raiseSpeed_ - fallAcceleration * (stateTime_ + timeOffset_ - deltaTime / 2.0f);
  Move(0.0f, speed * deltaTime, 0.0f);
  if (character_->GetTransform().GetPosition().y > heightLimitation_) {
    SetHeight(heightLimitation_);
    // Sets the curve to its peak, where the speed formula above gives 0 for this update. With a
    // raise speed of 6, an acceleration of 20, a state time of 0.1 and a step of 0.02 the offset
    // is 0.01 + 0.3 - 0.1 = 0.21. The next update then has the speed 6 - 20 * 0.32 = -0.4, and the
    // fall begins.
    timeOffset_ = deltaTime / 2.0f + raiseSpeed_ / fallAcceleration - stateTime_;
  }

  const bool turnsDown = status_ == Status::Up && speed <= 0.0f;
  if (turnsDown) status_ = Status::Down;
  // Tested before the turn alone, so a character that turns and touches the ground in one update
  // goes straight to the lying animation.
  if (status_ == Status::Down && isOnGround()) {
    status_ = Status::Ground;
    Land();
    PlayAnimationAt(fsm, kHitGround);
  } else if (turnsDown) {
    PlayAnimationAt(fsm, kHitDown);
  }
}

}  // namespace quillmoor
