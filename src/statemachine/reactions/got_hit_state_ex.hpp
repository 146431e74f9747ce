#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// The flinch of a character that stays on its feet.
class GotHitStateEx : public CharacterBaseState {
 public:
  static constexpr float MAX_SPEED_ENHANCEMENT = 100.0f;

  /// Skips the paused frames, so that hit-stop does not make the flinch longer.
  void PauseAnim(int frames) override;
  /// The state named "Injury" lasts one plus the character's injury time bonus times its clip.
  float GetAnimationSpeedEnhancement() override;
};

}  // namespace quillmoor
