/*
 * Drives the character straight down at a constant speed chosen by the intensity of the hit. The
 * first contact with the ground ends the juggle and starts the lying animation.
 */
#include "statemachine/reactions/hit_floor_state.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

constexpr std::size_t kHitGround = 1;

}  // namespace

ENGINE_RECORD(HitFloorState::Args) { type.Field("fallSpeed", &HitFloorState::Args::fallSpeed); }

ENGINE_TYPE(HitFloorState, HitBaseState) {
  type.Field("argsMin", &HitFloorState::argsMin)
      .Field("argsMed", &HitFloorState::argsMed)
      .Field("argsMax", &HitFloorState::argsMax);
}

void HitFloorState::Init(AIBehaviors& fsm, const InitParam* param) {
  HitBaseState::Init(fsm, param);
  curArgs_ = GetCurrentArgs(argsMin, argsMed, argsMax);
  status_ = Status::Down;
}

void HitFloorState::DoAction(AIBehaviors& fsm) {
  HitBaseState::DoAction(fsm);
  Move(0.0f, -curArgs_.fallSpeed * Time::Delta(), 0.0f);
  // Move goes on after the landing and keeps the ground flag current; the status lets the landing
  // itself happen only once.
  if (status_ != Status::Down || !isOnGround()) return;
  status_ = Status::Ground;
  Land();
  PlayAnimationAt(fsm, kHitGround);
}

}  // namespace quillmoor
