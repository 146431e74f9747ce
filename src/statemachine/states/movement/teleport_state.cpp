/*
 * Waits, jumps once and waits again, all from PreAction and timed by stateTime_. Losing the target
 * at any point, even after the jump, ends the state.
 */
#include "statemachine/states/movement/teleport_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {

ENGINE_TYPE(TeleportState, CharacterBaseState) {
  type.Field("preTime", &TeleportState::preTime)
      .Field("postTime", &TeleportState::postTime)
      .Field("radiusToCenterMin", &TeleportState::radiusToCenterMin)
      .Field("radiusToCenterMax", &TeleportState::radiusToCenterMax);
}

void TeleportState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  target_ = FindClosestOpponent();
  teleportFinished_ = false;
}

bool TeleportState::PreAction(AIBehaviors& fsm) {
  if (!CharacterBaseState::PreAction(fsm) || !UtilEx::IsValid(target_)) return false;
  // Both times count from entry: with preTime 0.5 and postTime 1 the jump comes at the first check
  // from 0.5 on, and the state ends at 1.5.
  if (teleportFinished_) return stateTime_ < preTime + postTime;
  if (stateTime_ >= preTime) Teleport();
  return true;
}

void TeleportState::Teleport() {
  const Vector3 center = target_->GetTransform().GetPosition();
  const float radius = Random::Range(radiusToCenterMin, radiusToCenterMax);
  if (const auto spot = moveAgent().CalcValidPosition(center, radius, MathHelper::RandomForward(), MAX_CALC_COUNT)) {
    moveAgent().TeleportSimple(*spot);
    moveAgent().LookAt(center);
  }
  // Set also when no spot was found, so there is one attempt per entry.
  teleportFinished_ = true;
}

}  // namespace quillmoor
