#pragma once

#include "foundation/vocabulary/combat/attack_kinds.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// A reaction that throws the character about. It moves the character itself, off gravity and on the float layer, until
/// it has landed, and ends by time rather than with its clip. Too many reactions in one juggle make the character
/// immune.
class HitBaseState : public CharacterBaseState {
 public:
  /// The entry parameter that holds a `HitEffectIntensity` as an int.
  static constexpr char kIntensityKey[] = "hitIntensity";

  /// Whether the character lies on the floor and may roll away.
  virtual bool IsAbleToDodgeFloor() { return false; }
  /// 0 for a hit that brought no reaction of its own.
  int hitIntensity() const { return hitIntensity_; }
  bool isOnGround() const { return isOnGround_; }

  float stateTotalTime = 1.0f;  ///< Seconds.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool finishOnAnimStop() override { return false; }
  Ref<AIAnimationState> GetInitAnimState() override { return AnimationAt(0); }

  virtual bool CanRestoreStatus() { return !restored_ && isOnGround_; }

  template <class Args>
  const Args& GetCurrentArgs(const Args& min, const Args& med, const Args& max) const {
    switch (static_cast<HitEffectIntensity>(hitIntensity_)) {
      case HitEffectIntensity::Med: return med;
      case HitEffectIntensity::Max: return max;
      default: return min;
    }
  }
  float floatFactor() const;
  /// Along the character's own axes; finds out whether it is on the ground.
  void Move(float deltaX, float deltaY, float deltaZ);
  /// The juggle is over, and the character is protected while it lies there.
  void Land();
  /// A record that the state lacks is not played.
  void PlayAnimationAt(AIBehaviors& fsm, std::size_t index);

 private:
  Ref<AIAnimationState> AnimationAt(std::size_t index) const;
  void CountJuggle();
  void RestoreStatus();

  int hitIntensity_ = 0;
  int originalLayer_ = 0;
  bool restored_ = false;
  bool hitMaxTimeProtected_ = false;
  bool isOnGround_ = false;
};

}  // namespace quillmoor
