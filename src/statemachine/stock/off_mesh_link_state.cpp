/*
 * Carries an object over a navigation link by a jump. Reason records the crossing once and
 * switches the agent off, Action starts the jump after jumpDelay, and the Jump task moves the
 * transform frame by frame and then enters transitionState. StateEnded gives the agent back the
 * enabled state it had.
 */
#include "statemachine/stock/off_mesh_link_state.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "engine/physics/physics.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(OffMeshLinkState, StockState) {
  type.Field("jumpDelay", &OffMeshLinkState::jumpDelay)
      .Field("transitionState", &OffMeshLinkState::transitionState)
      .Field("navMeshAgent", &OffMeshLinkState::navMeshAgent);
}

void OffMeshLinkState::Init(AIBehaviors& fsm, const InitParam* param) {
  if (!navMeshAgent) navMeshAgent = fsm.navMeshAgent;
  crossing_.reset();
  isJumping_ = false;
  jumpTime_ = Time::Now() + jumpDelay;
}

bool OffMeshLinkState::Reason(AIBehaviors& fsm) {
  // Tested before the link, because the agent is off by now and the crossing must not be worked
  // out again from the air.
  if (navMeshAgent && crossing_) return true;
  const std::optional<GraphLink> link = navMeshAgent ? navMeshAgent->GetCurrentLink() : std::nullopt;
  if (!link) {
    fsm.ChangeActiveState(transitionState);
    return false;
  }

  // It lands as far beyond the link as it has taken off before it.
  const Vector3 start = fsm.GetTransform().GetPosition();
  // For a link from x 0 to x 4 and a start at x -1 the overshoot is 1, so the landing is at x 5.
  const Vector3 overshoot = (link->end - link->start).Flat().Normalized() * Distance(start, link->start);
  crossing_ = Crossing{start, link->end + overshoot, navMeshAgent->IsEnabled()};
  navMeshAgent->SetEnabled(false);
  return true;
}

void OffMeshLinkState::Action(AIBehaviors& fsm) {
  if (!crossing_ || isJumping_ || Time::Now() <= jumpTime_) return;
  isJumping_ = true;
  StartTask(Jump(fsm, crossing_->start, crossing_->end));
}

Task<> OffMeshLinkState::Jump(Ref<AIBehaviors> fsm, Vector3 start, Vector3 end) {
  constexpr float kGravity = Physics::kGravity.y;
  // If gravity were -10, a height of 2.5 would take sqrt(0.25), or 0.5 seconds; fromPeak then
  // starts at -0.5 and takes the same 2.5 off the peak.
  const float jumpDuration = std::sqrt(std::abs(GetJumpHeight(start, end) / kGravity));
  const float fallDuration = std::sqrt(std::abs(GetFallDistance(start, end) / kGravity));
  const float startTime = Time::Now();

  // The rise and the fall are the two sides of one parabola.
  for (float time = 0.0f; fsm && time < jumpDuration + fallDuration; time = Time::Now() - startTime) {
    const float fromPeak = time - jumpDuration;
    const Vector3 along = Lerp(start, end, time / (jumpDuration + fallDuration));
    fsm->GetTransform().SetPosition(along.WithY(GetPeakDistance(start, end) + fromPeak * fromPeak * kGravity));
    co_await NextFrame();
  }
  // The object may have gone while the task waited for a frame.
  if (!fsm) co_return;
  fsm->GetTransform().SetPosition(end);
  fsm->ChangeActiveState(transitionState);
}

void OffMeshLinkState::StateEnded(AIBehaviors& fsm) {
  if (navMeshAgent && crossing_) navMeshAgent->SetEnabled(crossing_->agentWasEnabled);
}

}  // namespace quillmoor
