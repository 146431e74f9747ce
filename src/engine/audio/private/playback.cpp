/*
 * Runs the playbacks and keeps the decoded samples of their events. `Start` picks the next
 * variation, gets its buffer from the `LoadedEvent` and borrows a voice; `Advance` then moves the
 * clock, fades and notices the end, and `Silence` returns the voice. When no voice can be had the
 * same states are passed through, timed by the authored duration.
 */
#include "engine/audio/private/playback.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace engine {

LoadedEvent::LoadedEvent(SoundEvent event) : event_(std::move(event)) {}

LoadedEvent::~LoadedEvent() {
  // If the device is gone, its destructor has already freed the buffers.
  const auto device = device_.lock();
  if (!device) return;
  for (const Decoded& decoded : decoded_) {
    if (decoded.buffer) device->Free(*decoded.buffer);
  }
}

std::optional<SoundDevice::Buffer> LoadedEvent::BufferOf(std::size_t sample,
                                                         const std::shared_ptr<SoundDevice>& device) {
  // True on the first use and after the device was closed. Clearing the list also gives samples
  // that failed before another try.
  if (device_.expired()) {
    device_ = device;
    decoded_.assign(event_.samples.size(), {});
  }

  Decoded& decoded = decoded_[sample];
  // Marked before decoding, so a sample that fails is neither decoded nor logged again on this
  // device.
  if (std::exchange(decoded.tried, true)) return decoded.buffer;

  if (auto pcm = DecodeSound(event_.samples[sample].file)) {
    if (event_.traits.is3D) pcm->MixDownToMono();  // The mixer places only mono sound.
    decoded.buffer = device->Upload(*pcm);
  }
  if (!decoded.buffer) Log::Error("Sample {0} of the sound {1} cannot be played", sample, event_.path);
  return decoded.buffer;
}

void LoadedEvent::LoadSamples(const std::shared_ptr<SoundDevice>& device) {
  for (std::size_t sample = 0; sample < event_.samples.size(); ++sample) BufferOf(sample, device);
}

void Playback::Start(const std::shared_ptr<SoundDevice>& device) {
  // Giving the old voice back first lets a restart succeed even when the other voices are busy.
  Silence();
  const std::size_t sample = event_->NextSample();
  duration_ = event_->event().samples[sample].duration;
  state_ = PlaybackState::Playing;
  time_ = 0.0;
  fade_ = 1.0f;

  const auto buffer = device ? event_->BufferOf(sample, device) : std::nullopt;
  const auto voice = buffer ? device->Acquire(*buffer, traits()) : std::nullopt;
  if (!voice) return;

  device_ = device.get();
  voice_ = *voice;
  ApplyGain();
  SetPosition(position_);
  // A new voice knows nothing of earlier settings. This comes last because it may start the sound,
  // which then has its gain and place.
  SetPaused(paused_);
}

void Playback::Stop(StopMode mode) {
  // `Advance` skips a paused playback, so its fade would never finish; it stops at once instead.
  const bool audible = state_ != PlaybackState::Stopped && !paused_;
  if (mode == StopMode::AllowFadeOut && audible && traits().fadeOut > 0.0f) {
    state_ = PlaybackState::Stopping;
  } else {
    state_ = PlaybackState::Stopped;
    Silence();
  }
}

void Playback::Release() {
  released_ = true;
  // A one-shot ends by itself, but a paused or looping sound would go on forever with no owner to
  // stop it.
  if (paused_ || traits().loop) Stop(StopMode::AllowFadeOut);
}

void Playback::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPlaying(voice_, !paused);
}

void Playback::SetVolume(float volume) {
  volume_ = volume;
  ApplyGain();
}

void Playback::SetPosition(Vector3 position) {
  position_ = position;
  if (device_ && traits().is3D) device_->SetPosition(voice_, position);
}

void Playback::Advance(float seconds) {
  if (state_ == PlaybackState::Stopped || paused_) return;
  time_ += seconds;
  if (state_ == PlaybackState::Stopping) {
    // `Stop` enters this state only with a positive fade-out, so the division is sound. With 2
    // seconds and steps of 0.5, the fade drops by 0.25 and reaches 0 after four.
    fade_ -= seconds / traits().fadeOut;
    ApplyGain();
  }
  if (fade_ <= 0.0f || HasEnded()) Stop(StopMode::Immediate);
}

bool Playback::HasEnded() const {
  if (traits().loop) return false;
  return device_ ? device_->HasEnded(voice_) : time_ >= duration_;
}

void Playback::Silence() {
  // Clearing the pointer makes a second call do nothing, so a voice is not returned twice.
  if (device_) std::exchange(device_, nullptr)->Release(voice_);
}

void Playback::ApplyGain() {
  if (device_) device_->SetGain(voice_, volume_ * traits().volume * fade_);
}

}  // namespace engine
