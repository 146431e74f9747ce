/*
 * Describes the source's saved fields and drives one sound instance at a time. Play drops the old
 * instance, creates one from the clip with traits fixed at that moment, and starts it. LateTick
 * then passes on the current volume and position, so those two can change during playback.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ENGINE_TYPE(AudioSource, Component) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("loop", &AudioSource::loop)
      .Field("is3D", &AudioSource::is3D)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloff", &AudioSource::rolloff);
}

void AudioSource::Enabled() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  // Comes before the checks, so a call that cannot play still silences the old sound.
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;

  const SoundTraits traits{
      .loop = loop, .is3D = is3D, .minDistance = minDistance, .maxDistance = maxDistance, .rolloff = rolloff};
  if (!traits.IsValid()) return Log::Error("The audio source {0} needs 0 <= minDistance < maxDistance", GetName());

  instance_ = clip->CreateInstance(traits);
  // Sets volume and position before the start, so that the sound does not begin with the
  // instance's defaults.
  LateTick();
  instance_.Start();
}

void AudioSource::Stop() {
  instance_.Stop(StopMode::Immediate);
  instance_.Release();
}

void AudioSource::LateTick() {
  if (!instance_.IsValid()) return;
  instance_.SetVolume(volume);
  instance_.SetPosition(GetTransform().GetPosition());
}

void AudioSource::GetOutputData(std::span<float> samples) const {
  // Filled first, so that each early return leaves silence.
  std::ranges::fill(samples, 0.0f);
  if (!clip || !IsPlaying()) return;
  clip->ReadSamples(instance_.GetTime(), loop, samples);
  for (float& sample : samples) sample *= volume;
}

}  // namespace engine
