#pragma once

#include "characters/npc/guardian_pet.hpp"
#include "statemachine/runner/animation_based_state.hpp"

namespace quillmoor {

/// A pet's flight to a point near its owner. It moves the transform itself, through anything that is in the way.
class GPetMoveState : public AnimationBasedState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  /// At each entry at which there is a pet with an owner.
  virtual void ChoosePoint(GuardianPet& pet, FightableCharacter& owner) = 0;

  Ref<GuardianPet> pet_;
  bool reached_ = false;
};

/// Drifts, spinning slowly, to a random point around where the owner was at entry.
class PatrolStateGPet : public GPetMoveState {
 public:
  static constexpr float SQR_STOP_THRESHOLD = 0.25f;

  float patrolRadiusMin = 1.0f;
  float patrolRadiusMax = 2.0f;
  float patrolAngleMin = 60.0f;  ///< Degrees around the owner from where the pet is, to either side.
  float patrolAngleMax = 180.0f;
  float patrolheightMin = 1.0f;
  float patrolheightMax = 2.0f;

 protected:
  void ChoosePoint(GuardianPet& pet, FightableCharacter& owner) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  Vector3 targetPosition_;
  float curRotSpeed_ = 0.0f;  ///< Degrees a second.
};

/// Catches up, at the owner's speed, with a point that moves along beside the owner.
class FollowStateGPet : public GPetMoveState {
 public:
  static constexpr float SQR_STOP_THRESHOLD = 0.2f * 0.2f;

  GuardianPetPointProvider followPoint;
  float teleportDistance = 15.0f;  ///< From this far it jumps to its point.
  float slowDistance = 3.0f;       ///< This near it slows down, to no less than the state's own speed.
  float slowAcceleration = -3.0f;

 protected:
  void ChoosePoint(GuardianPet& pet, FightableCharacter& owner) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  Vector3 offset_;
  float slowedTime_ = 0.0f;  ///< Carries over to an entry that starts within the slow distance.
};

class GPetDistanceToOwnerTrigger : public BaseTrigger {
 public:
  enum class CompareMode { Equal, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual };

  CompareMode compareMode = CompareMode::Equal;
  float distance = 0.0f;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<GuardianPet> pet_;
};
ENGINE_ENUM(GPetDistanceToOwnerTrigger::CompareMode, Equal, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual)

/// Passes once the current state has lasted for the pet's hide time, if it has one.
class GPetHideEndTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<GuardianPet> pet_;
};

}  // namespace quillmoor
