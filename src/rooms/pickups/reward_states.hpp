#pragma once

#include "foundation/vocabulary/effect_records.hpp"
#include "statemachine/runner/game_object_base_state.hpp"

/// The three states of a reward. Its template's triggers lead from one to the next.
namespace quillmoor {

class Reward;

class RewardBaseState : public GameObjectBaseState {
 public:
  /// The state finishes after `duration`.
  virtual bool durationLimited() const { return true; }
  /// Entering stops every effect of the reward.
  virtual bool stopOtherFXs() const { return false; }

  std::vector<StateFX> stateFXs;
  std::vector<AudioInfo> audioInfos;
  float duration = 1.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;

  void EnableGravity(bool enabled) const;

  Ref<Reward> reward_;

 private:
  float currentTime_ = 0.0f;
};

/// Throws the reward in a random direction and lets it bounce to rest.
class RewardBornState : public RewardBaseState {
 public:
  bool durationLimited() const override { return false; }

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  float hSpeed_ = 0.0f;
  float vSpeed_ = 0.0f;    ///< At the last take-off.
  float moveTime_ = 0.0f;  ///< Since then.
  bool finished_ = false;
};

/// Waits `duration` for the hero to come near, and then flies to it for as long as that takes.
class RewardPickingState : public RewardBaseState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;

 private:
  void DetectTarget();
  /// False on arrival.
  bool Fly();

  Vector3 heightOffset_;
  float sqrPickingThreshold_ = 0.0f;
  Ref<Transform> pickingTarget_;
  float moveTime_ = 0.0f;
};

/// Hides the reward, lets its effects play on the hero, and gives it back to the pool.
class RewardDisappearState : public RewardBaseState {
 public:
  bool stopOtherFXs() const override { return true; }

  std::vector<StateFX> stateFXsOnTarget;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
