/*
 * These small components sit around a clip player or an animator. One polls a named clip and
 * reports once when it is no longer playing; the modifiers copy a configured speed onto clips or
 * the animator at creation. The polling runs in Tick, so the report comes with the first tick that
 * finds the clip stopped.
 */
#include "statemachine/animation/animation_listeners.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"

namespace quillmoor {

ENGINE_TYPE(AnimationPlayListener, Component) { type.Field("animatiom", &AnimationPlayListener::animatiom); }
ENGINE_TYPE(AnimationEventListener, Component) { type.Message("OnEvent", &AnimationEventListener::OnEvent); }
ENGINE_TYPE(AnimationModifier, Component) {
  type.Field("speed", &AnimationModifier::speed).Field("animNames", &AnimationModifier::animNames);
}
ENGINE_TYPE(AnimatorModifier, Component) { type.Field("speed", &AnimatorModifier::speed); }

void AnimationPlayListener::Created() {
  if (!animatiom) animatiom = GetComponent<ClipPlayer>();
}

void AnimationPlayListener::Listen(std::string name, Delegate<void(std::string)> callback) {
  animationName_ = std::move(name);
  onCompleted_ = std::move(callback);
}

void AnimationPlayListener::Tick() {
  // The callback is taken out of the field before it runs, so it may call Listen for a next clip
  // without losing that request.
  if (animatiom && onCompleted_ && !animatiom->IsPlaying(animationName_))
    std::exchange(onCompleted_, nullptr)(animationName_);
}

void AnimationModifier::ApplySpeed() {
  const auto anim = GetComponent<ClipPlayer>();
  if (!anim) return;
  for (const std::string& name : animNames) {
    // Names without a clip are skipped.
    if (const Ref<ClipState> clip = anim->GetState(name)) clip->speed = speed;
  }
}

void AnimatorModifier::Created() {
  if (const auto animator = GetComponent<Animator>()) animator->speed = speed;
}

}  // namespace quillmoor
