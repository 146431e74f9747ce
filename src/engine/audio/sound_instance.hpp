#pragma once

#include <cstdint>

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

class Playback;

enum class AudioResult { Ok, InvalidHandle, InvalidParameter, EventNotFound, BankNotFound, DamagedBank };
ENGINE_ENUM(AudioResult, Ok, InvalidHandle, InvalidParameter, EventNotFound, BankNotFound, DamagedBank);

enum class PlaybackState {
  Stopped,   ///< Not started yet, stopped, or played to its end.
  Playing,   ///< Also while paused.
  Stopping,  ///< In the event's own fade-out.
};

enum class StopMode { AllowFadeOut, Immediate };

/// A handle to one playback of an event, made by `AudioSystem::CreateInstance`. Copies name the same playback.
/// It is valid until it is released; after that every operation answers `InvalidHandle`.
class SoundInstance {
 public:
  bool IsValid() const;

  /// Plays from the beginning, also when already playing.
  AudioResult Start() const;
  AudioResult Stop(StopMode mode) const;

  /// Gives the playback up. What is still sounding plays on to its end; a loop or a paused sound is stopped.
  AudioResult Release() const;

  AudioResult SetPaused(bool paused) const;
  AudioResult SetVolume(float volume) const;
  /// Heard only for a 3D event.
  AudioResult SetPosition(Vector3 position) const;

  PlaybackState GetState() const;
  /// Exactly as set, unclamped; 0 for an invalid handle.
  float GetVolume() const;
  /// Seconds played since the start, not counting pauses.
  float GetTime() const;

 private:
  friend class AudioSystem;

  Playback* Find() const;

  std::uint32_t slot_ = 0;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
