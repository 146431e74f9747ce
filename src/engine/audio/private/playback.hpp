#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/private/sound_device.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/sound_instance.hpp"

namespace engine {

/// An event that is ready to be played. Its playbacks share it, so they outlast the bank that it came from.
class LoadedEvent {
 public:
  explicit LoadedEvent(SoundEvent event);
  ~LoadedEvent();
  LoadedEvent(const LoadedEvent&) = delete;
  LoadedEvent& operator=(const LoadedEvent&) = delete;

  const SoundEvent& event() const { return event_; }

  /// The index of the variation whose turn it is.
  std::size_t NextSample() { return starts_++ % event_.samples.size(); }

  /// Decodes the sample on first use. None, with one logged error, when that fails.
  std::optional<SoundDevice::Buffer> BufferOf(std::size_t sample, const std::shared_ptr<SoundDevice>& device);
  void LoadSamples(const std::shared_ptr<SoundDevice>& device);

 private:
  struct Decoded {
    bool tried = false;
    std::optional<SoundDevice::Buffer> buffer;
  };

  SoundEvent event_;
  std::size_t starts_ = 0;
  std::weak_ptr<SoundDevice> device_;  ///< Where the buffers are.
  std::vector<Decoded> decoded_;
};

/// What is behind a `SoundInstance`. Without a voice (no device, or all voices busy) it keeps time in silence.
class Playback {
 public:
  explicit Playback(std::shared_ptr<LoadedEvent> event) : event_(std::move(event)) {}
  ~Playback() { Silence(); }
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  PlaybackState state() const { return state_; }
  float volume() const { return volume_; }
  float time() const { return static_cast<float>(time_); }
  bool released() const { return released_; }

  void Start(const std::shared_ptr<SoundDevice>& device);
  void Stop(StopMode mode);
  void Release();
  void SetPaused(bool paused);
  void SetVolume(float volume);
  void SetPosition(Vector3 position);

  void Advance(float seconds);

  /// Gives the voice back; the playback goes on unheard.
  void Silence();

 private:
  const SoundTraits& traits() const { return event_->event().traits; }
  bool HasEnded() const;
  void ApplyGain();

  std::shared_ptr<LoadedEvent> event_;
  SoundDevice* device_ = nullptr;  ///< Set while there is a voice.
  SoundDevice::Voice voice_{};

  PlaybackState state_ = PlaybackState::Stopped;
  bool paused_ = false;
  bool released_ = false;
  float volume_ = 1.0f;
  float fade_ = 1.0f;  ///< Falls to 0 while stopping.
  float duration_ = 0.0f;
  double time_ = 0.0;
  Vector3 position_;
};

}  // namespace engine
