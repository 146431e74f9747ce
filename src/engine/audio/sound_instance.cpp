/*
 * Forwards the calls on a handle to the `Playback` behind it. The handle is looked up in
 * `AudioSystem` on each call and no pointer is kept, so a handle that has gone stale yields
 * `InvalidHandle` or a neutral value.
 */
#include "engine/audio/sound_instance.hpp"

#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/private/playback.hpp"

namespace engine {
namespace {

// Runs a `Playback` method if the lookup found something. The arguments are passed on unchanged.
template <class Method, class... Args>
AudioResult Call(Playback* playback, Method method, const Args&... args) {
  if (!playback) return AudioResult::InvalidHandle;
  (playback->*method)(args...);
  return AudioResult::Ok;
}

}  // namespace

Playback* SoundInstance::Find() const { return AudioSystem::Get().Find(*this); }

bool SoundInstance::IsValid() const { return Find() != nullptr; }

// Hands over the present output, so a restart after `SetOutput` plays on the new one.
AudioResult SoundInstance::Start() const { return Call(Find(), &Playback::Start, AudioSystem::Get().Device()); }

AudioResult SoundInstance::Stop(StopMode mode) const { return Call(Find(), &Playback::Stop, mode); }

AudioResult SoundInstance::Release() const { return Call(Find(), &Playback::Release); }

AudioResult SoundInstance::SetPaused(bool paused) const { return Call(Find(), &Playback::SetPaused, paused); }

AudioResult SoundInstance::SetVolume(float volume) const {
  // The number is checked before the handle: NaN on a stale handle gives `InvalidParameter`.
  return std::isfinite(volume) ? Call(Find(), &Playback::SetVolume, volume) : AudioResult::InvalidParameter;
}

AudioResult SoundInstance::SetPosition(Vector3 position) const {
  return position.IsFinite() ? Call(Find(), &Playback::SetPosition, position) : AudioResult::InvalidParameter;
}

PlaybackState SoundInstance::GetState() const {
  const Playback* playback = Find();
  // A stale handle looks like a stopped sound here; `IsValid` tells them apart.
  return playback ? playback->state() : PlaybackState::Stopped;
}

float SoundInstance::GetVolume() const {
  const Playback* playback = Find();
  return playback ? playback->volume() : 0.0f;
}

float SoundInstance::GetTime() const {
  const Playback* playback = Find();
  return playback ? playback->time() : 0.0f;
}

}  // namespace engine
