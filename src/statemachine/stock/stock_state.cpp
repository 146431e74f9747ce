/*
 * Supplies the movement helpers and the cooldown that the concrete states build on. A cooldown is
 * a point in time set by TriggerCooldown; InitState checks it on entry, and HandleAction checks it
 * before passing an action on. A derived state has to call TriggerCooldown itself, since nothing
 * here starts one.
 */
#include "statemachine/stock/stock_state.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(StockState, BaseState) {}

ENGINE_TYPE(CooldownableState, StockState) {
  type.Field("cooldownTime", &CooldownableState::cooldownTime)
      .Field("initResetsCooldown", &CooldownableState::initResetsCooldown)
      .Field("switchStateIfStillCoolingDown", &CooldownableState::switchStateIfStillCoolingDown)
      .Field("stillCoolingDownState", &CooldownableState::stillCoolingDownState)
      .Field("hasCooldownLimit", &CooldownableState::hasCooldownLimit)
      .Field("cooldownLimit", &CooldownableState::cooldownLimit)
      .Field("cooldownLimitExceededState", &CooldownableState::cooldownLimitExceededState);
}

void StockState::Init(AIBehaviors& fsm, const InitParam* param) { fsm.PlayAudio(); }

void StockState::MoveTo(AIBehaviors& fsm, Vector3 point) const { fsm.MoveAgent(point, movementSpeed, rotationSpeed); }

// Stops by ordering a move to the present position at speed 0; the rotation speed is still passed
// on.
void StockState::StopAgent(AIBehaviors& fsm) const {
  fsm.MoveAgent(fsm.GetTransform().GetPosition(), 0.0f, rotationSpeed);
}

// Compares squares to avoid a square root. The limit is excluded: an offset of (3, 0, 4) gives 25
// and is not within 5. A distance of 0 therefore matches nothing, not even the same point.
bool StockState::IsWithin(const AIBehaviors& fsm, Vector3 point, float distance) {
  return (point - fsm.GetTransform().GetPosition()).SqrMagnitude() < distance * distance;
}

void CooldownableState::TriggerCooldown() { cooledDownTime_ = Time::Now() + cooldownTime; }

bool CooldownableState::CoolDownFinished() const { return cooledDownTime_ < Time::Now(); }

void CooldownableState::InitState(AIBehaviors& fsm, const InitParam* param) {
  cooldowns_ = 0;
  if (initResetsCooldown) {
    // Zero lies before any positive time, so the cooldown counts as finished.
    cooledDownTime_ = 0.0f;
  } else if (switchStateIfStillCoolingDown && stillCoolingDownState && !CoolDownFinished()) {
    // Returns before StockState::InitState, so this state is not set up when it hands over to
    // another. If the other state is this one, it only warns and carries on with the normal entry.
    if (stillCoolingDownState != this) return fsm.ChangeActiveState(stillCoolingDownState);
    Log::Warning(
        "Switching back to the same state when a cooldown isn't finished would lock up the system, choose another "
        "state other than '{0}' in the state '{0}'",
        name);
  }
  StockState::InitState(fsm, param);
}

void CooldownableState::HandleAction(AIBehaviors& fsm) {
  if (!CoolDownFinished()) {
    if (switchStateIfStillCoolingDown) fsm.ChangeActiveState(stillCoolingDownState);
    return;
  }
  if (hasCooldownLimit) {
    // The count is tested before it is raised: with cooldownLimit at 2, three actions pass at
    // counts 0, 1 and 2, and the fourth switches the state. Calls during a cooldown return earlier
    // and are not counted.
    if (cooldowns_ > cooldownLimit) return fsm.ChangeActiveState(cooldownLimitExceededState);
    ++cooldowns_;
  }
  StockState::HandleAction(fsm);
}

}  // namespace quillmoor
