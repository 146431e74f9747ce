#pragma once

#include "statemachine/stock/stock_state.hpp"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace quillmoor {

class AttackState;

/// What the receiver of an `AttackState` gets.
struct AttackData {
  Ref<Transform> target;
  float damage = 0.0f;
  Ref<AttackState> attackState;
};

/// Stands and attacks through a named message. It finds no targets by itself: something must call `Attack`.
class AttackState : public CooldownableState {
 public:
  void Attack(AIBehaviors& fsm, Ref<Transform> target);
  /// Seconds; 1 without the clip.
  float animationLength() const { return animationLength_; }
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer() const { return skinnedMeshRenderer_; }

  bool RotatesTowardTarget() override { return true; }
  void Created() override;

  float attackDamage = 10.0f;
  std::string attackAnimName;
  float attackPoint = 0.5f;  ///< The fraction of the animation at which the blow lands.
  float animAttackTime = 0.0f;
  Ref<Component> scriptWithAttackMethod;
  std::string methodName;  ///< Its argument is an `AttackData`.
  int attacksBeforeReload = 10;
  Ref<BaseState> reloadState;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;

 private:
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer_;
  float animationLength_ = 1.0f;
  int attackCount_ = 0;
};

/// Attacks, without a target, each time that an animator passes the attack point of the state's first animation.
class MecanimAttackState : public AttackState {
 public:
  void Created() override;

  Ref<Animator> animator;  ///< Found on creation.
  int mecanimLayerIndex = 0;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override;

 private:
  float prevNormalizedTime_ = 0.0f;
};

/// Where `AIBehaviors::GotHit` leads.
class GotHitState : public CooldownableState {
 public:
  bool CanGetHit(const AIBehaviors& fsm) const;

  bool hitMovesPosition = true;
  float movePositionAmount = 1.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override;
};

/// Stands on guard, and tells a receiver when it starts and stops; the argument is the state.
class DefendState : public CooldownableState {
 public:
  float defensiveBonus = 0.0f;
  Ref<Component> defensiveCallScript;
  std::string startDefendMethodName;
  std::string endDefendMethodName;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override { StopAgent(fsm); }
  void StateEnded(AIBehaviors& fsm) override;
};

/// Calls the tagged machines around it into their `HelpState`.
class GetHelpState : public CooldownableState {
 public:
  float helpRadius = 0.0f;
  std::string helpTag = "Untagged";

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  virtual std::vector<Ref<SceneObject>> GetPotentialHelpers() { return SceneObject::FindAllWithTag(helpTag); }
};

class DeadState : public StockState {
 public:
  float destroyAfterTime = 0.0f;  ///< Seconds; 0 leaves the object lying.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void Action(AIBehaviors& fsm) override;

 private:
  bool destroyThis_ = false;
  float destroyTime_ = 0.0f;
};

class ChangeTagState : public StockState {
 public:
  std::string newTag = "Untagged";

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
};

/// Replaces the machine's object with another.
class ChangeState : public StockState {
 public:
  AssetRef<SceneObject> changeInto;

 protected:
  void Action(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
