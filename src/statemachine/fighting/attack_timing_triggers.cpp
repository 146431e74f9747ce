/*
 * Decides when an attack may give way to the next state, by clip frame or by a scaled rest time.
 * Both triggers look up their component in Init and keep it for later entries.
 */
#include "statemachine/fighting/attack_timing_triggers.hpp"

#include "characters/npc/monster.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(AttackAnmFrameTrigger, BaseTrigger) { type.Field("changeFrame", &AttackAnmFrameTrigger::changeFrame); }

ENGINE_TYPE(AttackIdleTimerTrigger, TimerTrigger) {}

void AttackAnmFrameTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  if (!animation_) animation_ = fsm.GetComponentInChildren<ClipPlayer>();
}

bool AttackAnmFrameTrigger::Evaluate(AIBehaviors& fsm) {
  const auto attack = Cast<AttackStateEx>(fsm.currentState());
  // Without an attack state that has a first animation, there is no frame to compare, so the
  // trigger does not pass.
  if (!animation_ || !attack || attack->animationStates.empty() || !attack->animationStates.front()) return false;
  const std::string& clipName = attack->animationStates.front()->name;
  const Ref<ClipState> clip = animation_->GetState(clipName);
  if (!clip) return false;

  // A clip that is not playing counts as standing on its last frame. A clip of 1.5 seconds at 30
  // frames per second gives 45, so a changeFrame of 40 still passes after it has stopped.
  const int lastFrame = Math::FloorToInt(clip->GetLength() * clip->GetFrameRate());
  return (animation_->IsPlaying(clipName) ? attack->GetCurrentAnimationFrame() : lastFrame) >= changeFrame;
}

void AttackIdleTimerTrigger::Init(AIBehaviors& fsm) {
  // Anything but a monster gets the plain timer.
  if (!FindOnce(monster_, fsm)) return TimerTrigger::Init(fsm);
  float seconds = GetDuration();
  // An idle factor of 0 or less leaves the duration as it is. A duration of 2 seconds with factors
  // 1.5 and 0.5 gives 1.5 seconds for a furious monster.
  if (monster_->attackIdleTimeFactor > 0.0f) seconds *= monster_->attackIdleTimeFactor;
  if (monster_->ContainsStatus(CharacterStatusMask::Furious)) seconds *= monster_->furyInfo.timeFactor;
  ResetTimer(Time::Now(), seconds);
}

}  // namespace quillmoor
