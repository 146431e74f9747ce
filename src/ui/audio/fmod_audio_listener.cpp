/*
 * Links listeners into a chain through `previous_`. One that comes on takes the started music from
 * the listener it finds on and switches that one off; when it goes off, it switches it on again
 * and returns the music. `switchedByPeer_` marks a switch made by another listener, so that it
 * sets off no further hand-over.
 */
#include "ui/audio/fmod_audio_listener.hpp"

#include "engine/audio/spatial_listener.hpp"
#include "engine/core/types/describe.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(FmodAudioListener, Component) {}

Ref<FmodAudioListener> FmodAudioListener::instance() {
  static Ref<FmodAudioListener> cached;
  if (!cached || !cached->IsOn()) cached = FindEnabled(nullptr);
  return cached;
}

Ref<FmodAudioListener> FmodAudioListener::FindEnabled(const FmodAudioListener* except) {
  for (const auto& listener : SceneObject::GetComponentsInScenes<FmodAudioListener>()) {
    if (listener != except && listener->IsOn()) return listener;
  }
  return nullptr;
}

Ref<FmodAudioSource> FmodAudioListener::audio() {
  if (!audio_) audio_ = FmodAudioSource::On(GetObject());
  return audio_;
}

void FmodAudioListener::Enabled() {
  audio();
  if (!previous_ && !switchedByPeer_) TakeOver();
  if (!SoundManager::enableFmod) return;

  listener_ = GetComponent<SpatialListener>();
  if (!listener_) listener_ = GetObject().AddComponent<SpatialListener>();
}

void FmodAudioListener::Disabled() {
  // At once, so that being enabled again in this frame does not pick up a doomed component.
  DestroyImmediate(listener_);
  // Before the stop below, which would otherwise cut off the music that is to go back.
  if (previous_ && isPlaying_ && !switchedByPeer_) HandBack();
  if (audio_) audio_->StopAllButPendingMusic();
}

void FmodAudioListener::Destroyed() {
  // Whoever took over from this listener now has to hand back to the one before it.
  if (!previous_) return;
  for (const auto& listener : SceneObject::GetComponentsInScenes<FmodAudioListener>(Inactive::Include)) {
    // With A, B and C enabled in turn, C points to B and B to A; when B goes, C is pointed to A.
    // Where two point to each other, the second test keeps the survivor from becoming its own
    // previous.
    if (listener->previous_ == this && listener != previous_) listener->previous_ = previous_;
  }
}

void FmodAudioListener::TakeOver() {
  previous_ = FindEnabled(this);
  if (!previous_) return;
  // The music moves first, because switching the previous listener off stops what is still listed
  // on its source.
  previous_->audio()->CopyBgmTo(*audio());
  previous_->SwitchForPeer(false);
}

void FmodAudioListener::HandBack() {
  // Cleared, so that this listener takes over afresh when it is enabled again.
  const Ref<FmodAudioListener> previous = std::exchange(previous_, nullptr);
  previous->SwitchForPeer(true);
  if (audio_) audio_->CopyBgmTo(*previous->audio());
}

void FmodAudioListener::SwitchForPeer(bool on) {
  switchedByPeer_ = true;
  SetEnabled(on);
  switchedByPeer_ = false;
}

}  // namespace quillmoor
