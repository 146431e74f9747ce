/*
 * Turns the animation records that arrive as messages into cross-fades, on a clip player or on an
 * animator. The clip-player receivers first write wrap mode and speed into the clip and give up if
 * it is missing. The animator receivers remember the last record, ignore a repeat of it and let
 * its fade-out wish count for the next one. Players are looked up in Created; without one a
 * message plays nothing.
 */
#include "statemachine/animation/animation_receivers.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/animation_based_state.hpp"

namespace quillmoor {
namespace {

/// Gives the record's clip the record's wrap mode and speed. None, with a warning, when there is no such clip.
Ref<ClipState> PrepareClip(ClipPlayer& player, const AIAnimationState& record) {
  const Ref<ClipState> clip = player.GetState(record.name);
  if (!clip) {
    Log::Warning("The animation state \"{0}\" couldn't be found.", record.name);
    return nullptr;
  }
  // Both values stay on the clip after it has played, so they are written again for each record.
  clip->wrapMode = record.animationWrapMode;
  clip->speed = record.speed;
  return clip;
}

std::string NameOf(Ref<BaseState> state) { return state ? state->name : std::string(); }

}  // namespace

ENGINE_TYPE(LegacyAnimationCallback, Component) {
  type.Field("ignoreTransTime", &LegacyAnimationCallback::ignoreTransTime)
      .Message("OnAnimationState", &LegacyAnimationCallback::OnAnimationState);
}

ENGINE_TYPE(CharacterAnimator, Component) { type.Message("OnAnimationState", &CharacterAnimator::OnAnimationState); }
ENGINE_TYPE(MecanimAnimation, Component) { type.Message("OnAnimationState", &MecanimAnimation::OnAnimationState); }
ENGINE_TYPE(MecanimAnimationCallback, MecanimAnimation) {}

void LegacyAnimationCallback::Created() {
  animation_ = GetComponentInChildren<ClipPlayer>();
  if (!animation_) Log::Error("No animation component found for [{0}]", GetName());
  aiBehaviors_ = GetComponent<AIBehaviors>();
  if (!aiBehaviors_) Log::Error("No AiBehaviors component found for [{0}]", GetName());
}

void LegacyAnimationCallback::OnAnimationState(Ref<AIAnimationState> animState) {
  if (!animation_ || !animState) return;
  const Ref<ClipState> clip = PrepareClip(*animation_, *animState);
  if (!clip) return;

  if (const auto state = aiBehaviors_ ? Cast<AnimationBasedState>(aiBehaviors_->currentState()) : nullptr) {
    const float gameSpeed = GameGlobalSettings::Instance->animationOptions.animationSpeed;
    // Built from the record's speed, not the clip's. Record speed 2, bonus 0.5 and game speed 1.2
    // give 2 * (1.5 * 1.2) = 3.6. Without such a state the clip keeps the plain record speed.
    clip->speed = animState->speed * ((state->GetAnimationSpeedEnhancement() + 1.0f) * gameSpeed);
  }
  // Stopping first lets a one-shot clip start over when its record comes again while it still
  // plays; a looping clip runs on.
  if (animation_->IsPlaying(animState->name) && animState->animationWrapMode != ClipWrap::Loop) {
    animation_->Stop(animState->name);
  }

  // Both one-time flags are used up by the next clip, even where they made no difference. A record
  // whose clip is missing has returned earlier and leaves them set.
  const bool blend = forceTransTimeOnce || !(ignoreTransTime || ignoreTransTimeOnce);
  forceTransTimeOnce = ignoreTransTimeOnce = false;
  const float blendTime = animState->specifyTransitionTime ? animState->transitionTime : ClipPlayer::kDefaultFadeTime;
  animation_->CrossFade(animState->name, blend ? blendTime : 0.0f);
}

std::string LegacyAnimationCallback::GetCurrentStateName() const {
  return NameOf(aiBehaviors_ ? aiBehaviors_->currentState() : nullptr);
}

std::string LegacyAnimationCallback::GetPrevStateName() const {
  return NameOf(aiBehaviors_ ? aiBehaviors_->previousState() : nullptr);
}

void CharacterAnimator::Created() {
  anim_ = GetComponentInChildren<ClipPlayer>();
  if (!anim_) Log::Warning("No animation component found for the '{0}' object or child objects", GetName());
}

void CharacterAnimator::OnAnimationState(Ref<AIAnimationState> animState) {
  if (anim_ && animState && PrepareClip(*anim_, *animState)) anim_->CrossFade(animState->name);
}

void MecanimAnimation::Created() { animator_ = GetComponent<Animator>(); }

void MecanimAnimation::OnAnimationState(Ref<AIAnimationState> animData) {
  // This compares references, so a second record with equal contents still counts as a change.
  if (!animData || animData == prevAnim_) return;
  const bool fade = animData->crossFadeIn || (prevAnim_ && prevAnim_->crossFadeOut);
  if (fade && animator_) animator_->CrossFade(animData->name, TransitionTime(*animData));
  // Remembered even when no fade was started, so that its crossFadeOut is there for the next
  // record.
  prevAnim_ = animData;
}

float MecanimAnimation::TransitionTime(const AIAnimationState& animData) const { return animData.transitionTime; }

void MecanimAnimationCallback::Created() {
  // The base looks up the animator that the warning below tests.
  MecanimAnimation::Created();
  if (!animator_) Log::Warning("No animator component found for the '{0}' object", GetName());
}

float MecanimAnimationCallback::TransitionTime(const AIAnimationState& animData) const {
  return animData.specifyTransitionTime ? animData.transitionTime : DEFAULT_TRANSITION_TIME;
}

}  // namespace quillmoor
