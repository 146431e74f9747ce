#pragma once

#include "engine/core/math/color.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Dying. It makes sure that the character is dead, whatever led here, and tells it when the dying is over.
/// A character that dies in a hit reaction keeps that reaction's animation.
class DeadStateEx : public CharacterBaseState {
 public:
  enum class DeathMode { Normal, Explode };
  enum class TimeMode { AnimTime, Duration, AnimTimePlusDuration };
  enum class ColliderDisableMode { None, DisableOnBegin, DisableOnEnd, DisableWithDelayFrames };

  /// The body glows, bursts and vanishes. The times are seconds after the death animation.
  struct ExplodeArgs {
    float endTime = 1.0f;
    float colorStartTime = 0.0f;
    Color finalColor = Color::white;
    float explodeFXTime = 0.0f;
    BaseFX explodeFX;
  };

  /// Puts the character back on its layer.
  void Release();

  DeathMode deathMode = DeathMode::Normal;
  TimeMode timeMode = TimeMode::AnimTime;
  float duration = 0.0f;  ///< Seconds.
  ExplodeArgs explodeArgs;
  ColliderDisableMode colliderDisableMode = ColliderDisableMode::None;  ///< An explosion ignores it.
  int colliderDisableDelayFrames = 0;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void PlayRandomAnimation(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  bool DisablesCollider(ColliderDisableMode when) const {
    return deathMode == DeathMode::Normal && colliderDisableMode == when;
  }
  void CalcEndTime();
  void ClacExlpodeArgs(const AIBehaviors& fsm);
  void UpdateExplosion(AIBehaviors& fsm);

  int originLayer_ = 0;
  bool isDeadOnHitState_ = false;
  // In state time.
  float stateEndTime_ = 0.0f;
  float exEndTime_ = 0.0f;
  float exColorTime_ = 0.0f;
  float exFXTime_ = 0.0f;
};
ENGINE_ENUM(DeadStateEx::DeathMode, Normal, Explode)
ENGINE_ENUM(DeadStateEx::TimeMode, AnimTime, Duration, AnimTimePlusDuration)
ENGINE_ENUM(DeadStateEx::ColliderDisableMode, None, DisableOnBegin, DisableOnEnd, DisableWithDelayFrames)

}  // namespace quillmoor
