#pragma once

#include "statemachine/stock/stock_state.hpp"

namespace engine {
class MeshAgent;
}

namespace quillmoor {

/// Crosses the navigation link that the machine's agent stands on, by a jump to one unit above the higher end.
/// A jump that has begun is completed whatever the machine does meanwhile.
class OffMeshLinkState : public StockState {
 public:
  static float GetPeakDistance(Vector3 start, Vector3 end) { return std::max(start.y, end.y) + 1.0f; }
  static float GetJumpHeight(Vector3 start, Vector3 end) { return GetPeakDistance(start, end) - start.y; }
  static float GetFallDistance(Vector3 start, Vector3 end) { return GetPeakDistance(start, end) - end.y; }

  float jumpDelay = 0.0f;  ///< Seconds.
  Ref<BaseState> transitionState;
  Ref<MeshAgent> navMeshAgent;  ///< The machine's when none is set.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool Reason(AIBehaviors& fsm) override;
  void Action(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  struct Crossing {
    Vector3 start;
    Vector3 end;
    bool agentWasEnabled;
  };

  Task<> Jump(Ref<AIBehaviors> fsm, Vector3 start, Vector3 end);

  std::optional<Crossing> crossing_;
  bool isJumping_ = false;
  float jumpTime_ = 0.0f;
};

}  // namespace quillmoor
