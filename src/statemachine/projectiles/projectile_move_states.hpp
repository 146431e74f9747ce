#pragma once

#include "foundation/vocabulary/combat/targeting.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "statemachine/runner/game_object_base_state.hpp"
#include "statemachine/states/global_actions.hpp"

/// A projectile's states run on seconds of state time, not on animation frames.
namespace quillmoor {

class FightableCharacter;
class ProjectileController;

/// Plays effects and sounds and runs global actions at their times. On an object without a controller it logs an error
/// and finishes in its first frame; the entry and exit of a subclass must then expect `projController_` to be empty.
class ProjectileBaseState : public GameObjectBaseState {
 public:
  void BeforeSwitchState(Ref<BaseState> newState) override;

  std::vector<ProjectileFX> projectileFXs;
  std::vector<ProjectileAudioInfo> audioInfos;
  bool enableGlobalAction = false;  ///< Of the next two; the marks are always set.
  StartGlobalAction startGlobalAction;
  StopGlobalAction stopGlobalAction;
  std::vector<GlobalMarkAction> globalMarkActions;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

  /// None for a projectile that nobody has launched, and in the frame in which its owner is destroyed.
  Ref<FightableCharacter> owner() const;

  Ref<ProjectileController> projController_;
};

/// Moves the projectile for `duration` seconds.
class ProjectileMoveState : public ProjectileBaseState {
 public:
  /// The `MoveForwardTo` modes aim once, at entry; `FollowTarget` homes, with no limit on its turning.
  enum class MoveMode {
    MoveForward,
    FollowTarget,
    AttachToTargetOnce,
    MoveForwardToTarget,
    FollowOwner,
    MoveForwardToTargetInitPos,
    PlaceToTargetInitPos,
    AttachToTarget,
    AttachToOwner
  };
  enum class TargetType { Opponent, Friend };
  enum class CenterMode { Owner, Projectile };
  /// Unless forced, the history is ignored once everyone is in it.
  enum class HistoryTargetsFilterMode { None, ExcludeHistoryTargets, ForceExcludeHistoryTargets };
  enum class RotType { Cloclwise, Anticlockwise, Random };

  float duration = 0.0f;
  float speed = 0.0f;  ///< At exactly 0 no mode does anything, not even those that attach.
  float acceleration = 0.0f;
  MoveMode moveMode = MoveMode::MoveForward;
  bool faceToMoveDir = true;
  Vector3 targetOffset;
  bool autoTargetOffset = false;  ///< Aims as high above the target as it is above its owner.
  bool alwaysOnGround = false;
  bool onlyValidToTarget = false;

  bool overrideTarget = false;  ///< Picks a new target at entry, as the next six say.
  bool tryFindLockedOpponent = false;
  CharacterFindMode targetFindMode = CharacterFindMode::Closest;
  TargetType targetFindType = TargetType::Opponent;
  CenterMode centerMode = CenterMode::Owner;
  HistoryTargetsFilterMode historyTargetsFilterMode = HistoryTargetsFilterMode::None;
  float targetFindRadius = 10000.0f;

  float endDistanceToOwner = 1.0f;  ///< Where `FollowOwner` stops.
  bool finishMoveInEndDistance = true;

  float rotSpeed = 0.0f;  ///< Degrees a second by which `MoveForward` turns between the next two times.
  float startTime = 0.0f;
  float endTime = 0.0f;
  RotType rotType = RotType::Cloclwise;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  virtual void Move(AIBehaviors& fsm);

  /// Of the controller's target, while that is valid.
  std::optional<Vector3> TargetPosition() const;
  std::optional<Vector3> OwnerPosition() const;

 private:
  /// From the projectile to the aim point over `position`; zero without a position.
  Vector3 WayTo(const Transform& projectile, std::optional<Vector3> position) const;
  void PlaceAt(Transform& projectile, std::optional<Vector3> position) const;
  void TakeAim(Transform& projectile) const;
  void MoveImpl(AIBehaviors& fsm, Vector3 dir, float moveSpeed) const;
  void PlaceOnGround(Transform& transform) const;
  void SetRotDirection();

  Ref<FightableCharacter> GetProjectileTarget() const;
  Ref<FightableCharacter> GetProjectileOpponentTarget() const;
  Ref<FightableCharacter> GetProjectileFriendTarget() const;
  void FilterHistoryOpponentTargets(std::vector<Ref<FightableCharacter>>& opponents) const;
  Vector3 GetTargetFindCenter() const;

  float rotDirection_ = 0.0f;
  Vector3 actualOffset_;
};
ENGINE_ENUM(ProjectileMoveState::MoveMode, MoveForward, FollowTarget, AttachToTargetOnce, MoveForwardToTarget,
            FollowOwner, MoveForwardToTargetInitPos, PlaceToTargetInitPos, AttachToTarget, AttachToOwner)
ENGINE_ENUM(ProjectileMoveState::TargetType, Opponent, Friend)
ENGINE_ENUM(ProjectileMoveState::CenterMode, Owner, Projectile)
ENGINE_ENUM(ProjectileMoveState::HistoryTargetsFilterMode, None, ExcludeHistoryTargets, ForceExcludeHistoryTargets)
ENGINE_ENUM(ProjectileMoveState::RotType, Cloclwise, Anticlockwise, Random)

/// Destroys the projectile.
class ProjectileDeadState : public GameObjectBaseState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
};

}  // namespace quillmoor
