/*
 * Turns the clip lists stored on a component into mixer states and passes requests to play, fade
 * and stop on to them. Mixer() builds the states on its first call and hands out the same mixer
 * afterwards, so lookups that must see the stored clips go through it. Adding a clip updates both
 * the mixer and the stored list, which keeps the two in step.
 */
#include "engine/animation/clip_player.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ClipMixer& ClipPlayer::Mixer() {
  // The flag is set before any state is made: DefaultState() below calls Mixer() again, and that
  // inner call has to return here instead of recursing.
  if (std::exchange(statesMade_, true)) return mixer_;
  for (const auto& clip : clips_) {
    if (clip) mixer_.Add(clip->GetName(), clip);
  }
  // Named clips come second, so where a name occurs in both lists, the state ends up with the clip
  // given here.
  for (const auto& [name, clip] : namedClips_) {
    if (clip) mixer_.Add(name, clip);
  }
  // Called only for its effect, which is to add the default clip when no state stands for it yet.
  DefaultState();
  return mixer_;
}

ClipState* ClipPlayer::DefaultState() {
  if (!defaultClip_) return nullptr;
  ClipState* namesake = Mixer().Find(defaultClip_->GetName());
  if (namesake && namesake->GetClip() == defaultClip_) return namesake;
  for (const auto& state : mixer_.States()) {
    if (state->GetClip() == defaultClip_) return state.get();
  }
  // A clip that has replaced the default one under its name takes over that role too.
  return namesake ? namesake : &mixer_.Add(defaultClip_->GetName(), defaultClip_);
}

void ClipPlayer::AddClip(Ref<AnimationClip> clip, std::string_view name) {
  if (!clip) return;
  Mixer().Add(name, clip);
  // An entry of that name is overwritten, so adding "run" twice leaves one entry with the second
  // clip.
  if (const auto known = std::ranges::find(namedClips_, name, &NamedClip::name); known != namedClips_.end()) {
    known->clip = clip;
  } else {
    namedClips_.push_back({std::string(name), clip});
  }
}

Ref<AnimationClip> ClipPlayer::GetClip(std::string_view name) {
  const ClipState* state = Mixer().Find(name);
  return state ? state->GetClip() : nullptr;
}

std::vector<Ref<ClipState>> ClipPlayer::GetStates() {
  std::vector<Ref<ClipState>> states;
  for (const auto& state : Mixer().States()) states.push_back(state.get());
  return states;
}

bool ClipPlayer::Play() {
  ClipState* state = DefaultState();
  if (state) mixer_.FadeTo(*state, 0.0f, GetTransform());
  return state != nullptr;
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
  ClipState* state = Mixer().Find(name);
  if (!state) {
    Log::Warning("{0} has no clip named \"{1}\"", GetName(), name);
    return false;
  }
  mixer_.FadeTo(*state, seconds, GetTransform());
  return true;
}

void ClipPlayer::Stop(std::string_view name) {
  if (ClipState* state = Mixer().Find(name)) mixer_.Stop(*state);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  // A const method cannot build the states, and needs none: before they exist nothing has been
  // played.
  const ClipState* state = mixer_.Find(name);
  return state && state->IsPlaying();
}

void ClipPlayer::Enabled() {
  AnimatedComponent::Enabled();
  // Thawing clears the flag and skips Play, so the states go on from where they were held.
  if (!std::exchange(frozen_, false) && playAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::Disabled() {
  // If the component itself is still enabled here, its object was what went inactive.
  frozen_ = !IsEnabled();
  if (!frozen_) mixer_.StopAll();
}

ENGINE_RECORD(ClipPlayer::NamedClip) {
  type.Field("name", &ClipPlayer::NamedClip::name).Field("clip", &ClipPlayer::NamedClip::clip);
}

ENGINE_TYPE(ClipPlayer, AnimatedComponent) {
  type.Field("defaultClip", &ClipPlayer::defaultClip_)
      .Field("clips", &ClipPlayer::clips_)
      .Field("namedClips", &ClipPlayer::namedClips_)
      .Field("playAutomatically", &ClipPlayer::playAutomatically)
      .Field("wrapMode", &ClipPlayer::wrapMode);
}

}  // namespace engine
