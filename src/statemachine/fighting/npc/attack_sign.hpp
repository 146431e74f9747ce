#pragma once

#include <span>

#include "engine/scene/scene_object.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "render/effects/held_fx.hpp"

namespace quillmoor {

class AnimationBasedState;
class FightableCharacter;
class FXInfo;

/// The effect that warns of a monster's blow, shown on the monster or on each of its targets.
class AttackSign : public Tracked {
 public:
  enum class TargetMode { Self, AttackTarget };

  /// At the entry of its state.
  void Setup() { isDestroyed_ = false; }
  void Update(const AnimationBasedState& owner, Ref<FightableCharacter> self,
              std::span<const Ref<FightableCharacter>> targets);
  /// The effects stay where they are from now on.
  void Stop();
  /// Also ends the effects that have yet to arrive.
  void Destroy();

  BaseFX baseFX;
  int startFrame = 0;
  int endFrame = 0;  ///< These two count only when they come after the start.
  int followEndFrame = 0;
  TargetMode targetMode = TargetMode::Self;
  bool keepFXOnEnd = false;

 private:
  void Play(Ref<FightableCharacter> target);

  std::vector<Ref<FXInfo>> fxInfos_;
  std::vector<HeldFX> instances_;
  bool isDestroyed_ = false;
};
ENGINE_ENUM(AttackSign::TargetMode, Self, AttackTarget)

}  // namespace quillmoor
