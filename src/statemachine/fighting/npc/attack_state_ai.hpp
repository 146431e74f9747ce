#pragma once

#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/fighting/attack_target_info.hpp"
#include "statemachine/fighting/npc/attack_sign.hpp"

namespace quillmoor {

/// A monster's attack. It picks one opponent at entry, turns to it, may chase it, and may warn of the blow.
/// Without an opponent it strikes straight ahead.
class AttackStateAI : public AttackStateEx {
 public:
  using SignInfo = AttackSign;

  /// The "Once" modes aim at where the target stood at entry. The "Immediately" ones ignore the turning speed.
  enum class FacingMode {
    None,
    LookAtTargetOnceImmediately,
    LookAtTargetAlwaysImmediately,
    LookAtTargetOnce,
    LookAtTargetAlways,
    LookAtTargetByFrame,
    Rotate,
    RotateByTime,
  };
  enum class RotationDirection { Clockwise, Anticlockwise, Random };
  enum class TargetFilterMode { None, OwnsBuff, NotOwnsBuff };

  struct FollowInfo {
    /// An end that is not after the start leaves the window open.
    bool IsFrameMatched(int frame) const { return frame >= startFrame && (frame < endFrame || startFrame >= endFrame); }

    int startFrame = 0;
    int endFrame = 0;
  };

  Ref<FightableCharacter> GetLockingTarget() override { return aim_.target; }
  Ref<FightableCharacter> GetAttackTarget() override { return aim_.target; }
  Vector3 GetAttackTargetInitPos() override { return aim_.targetInitialPos; }

  void Destroyed() override;

  FacingMode facingMode = FacingMode::LookAtTargetOnce;
  int lookingStartFrame = 0;  ///< `LookAtTargetByFrame` turns from this frame until `lookingFrame`.
  int lookingFrame = 0;
  RotationDirection rotationDirection = RotationDirection::Clockwise;
  float rotationTimeBegin = 0.0f;  ///< `RotateByTime` spins from this state time until `rotationTime`.
  float rotationTime = 1.0f;
  bool followTarget = false;
  bool moveForward = false;  ///< Ignored with `followTarget`.
  FollowInfo followInfo;
  FollowInfo moveInfo;
  bool enableSign = false;
  SignInfo signInfo;
  TargetFilterMode targetFilterMode = TargetFilterMode::None;
  std::string targetFilterBuffName;
  CharacterFindMode targetFindMode = CharacterFindMode::Closest;
  float targetFindRadius = 10000.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  void ChooseTarget();
  bool Filter(FightableCharacter& target) const;
  void FollowTarget();
  void MoveForward();
  void FaceTarget();

  AttackTargetInfo aim_;
};
ENGINE_ENUM(AttackStateAI::FacingMode, None, LookAtTargetOnceImmediately, LookAtTargetAlwaysImmediately,
            LookAtTargetOnce, LookAtTargetAlways, LookAtTargetByFrame, Rotate, RotateByTime)
ENGINE_ENUM(AttackStateAI::RotationDirection, Clockwise, Anticlockwise, Random)
ENGINE_ENUM(AttackStateAI::TargetFilterMode, None, OwnsBuff, NotOwnsBuff)

}  // namespace quillmoor
