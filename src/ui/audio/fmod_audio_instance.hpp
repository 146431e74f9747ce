#pragma once

#include <memory>
#include <string>

#include "engine/audio/sound_instance.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace quillmoor {

/// One playing of an event, with its channel, volume and fades. Its source, its fades and the current music share it.
class FmodAudioInstance : public std::enable_shared_from_this<FmodAudioInstance> {
 public:
  /// Instances are pooled, so once warm this allocates nothing. One that nobody holds any more lets its sound end.
  static std::shared_ptr<FmodAudioInstance> Create(const FmodAudioClip& clip, FmodAudioType type, float volume,
                                                   float fadeInStep, float fadeOutStep);

  const std::string& clipName() const { return clip.eventName; }
  /// True from loading until the stop.
  bool isValid() const { return clip.IsValid() && handle_.IsValid(); }
  /// Also while paused.
  bool isPlaying() const { return isValid() && handle_.GetState() == PlaybackState::Playing; }

  float volume() const { return handle_.IsValid() ? handle_.GetVolume() : volume_; }
  void SetVolume(float volume);

  /// An event that the loaded banks lack is logged, and leaves the instance invalid.
  void Load();
  void Start();
  /// Starts over on `source`; true when it now plays.
  bool LoadAndPlay(FmodAudioSource& source);

  /// With a fade-out step it fades first, and then leaves its source whatever `remove` says.
  /// An instance that still waits for the banks will not start any more.
  void Stop(bool remove);
  /// Stops without the instance's fade-out step. The event's own fade-out still sounds.
  void StopAtOnce(bool remove);

  void Pause(bool pause);
  void UpdatePosition(Vector3 position);

  FmodAudioClip clip;
  Ref<FmodAudioSource> audioSource;
  FmodAudioType type = FmodAudioType::Sound;
  float fadeInStep = 0.0f;  ///< Volume per `SoundManager::fadeDelay`; 0 for no fade of its own.
  float fadeOutStep = 0.0f;

 private:
  static void Recycle(FmodAudioInstance* instance);

  SoundInstance handle_;
  float volume_ = 1.0f;
};

using AudioInstancePtr = std::shared_ptr<FmodAudioInstance>;

}  // namespace quillmoor
