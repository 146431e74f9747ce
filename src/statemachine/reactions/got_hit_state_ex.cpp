/*
 * Adjusts the timing of a flinch, moving the clip ahead by the frames that hit-stop holds it and
 * turning the injury bonus into a change of speed.
 */
#include "statemachine/reactions/got_hit_state_ex.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_consts.hpp"

namespace quillmoor {

ENGINE_TYPE(GotHitStateEx, CharacterBaseState) {}

void GotHitStateEx::PauseAnim(int frames) {
  CharacterBaseState::PauseAnim(frames);
  if (animState_ && animFrameRate_ > 0.0f) animState_->time += static_cast<float>(frames) / animFrameRate_;
}

float GotHitStateEx::GetAnimationSpeedEnhancement() {
  const float base = CharacterBaseState::GetAnimationSpeedEnhancement();
  if (name != GameConsts::StateNames::Injury || !fightableCharacter_) return base;
  const float length = fightableCharacter_->injuryTimeBonus() + 1.0f;
  // A bonus of 1 makes the length 2 and adds -0.5; a bonus of -0.5 makes it 0.5 and adds 1. A
  // length of zero or less has no usable inverse and takes the cap.
  return base + (length > 0.0f ? std::min(MAX_SPEED_ENHANCEMENT, 1.0f / length - 1.0f) : MAX_SPEED_ENHANCEMENT);
}

}  // namespace quillmoor
