#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "ui/audio/fmod_audio_instance.hpp"

namespace quillmoor {

/// Owns the sounds that play at its object: keeps them there, drops the finished ones, and holds requests back until
/// the banks are loaded.
class FmodAudioSource : public Component {
 public:
  /// The object's source, which is added when it has none.
  static Ref<FmodAudioSource> On(SceneObject& object);

  /// Plays at exactly `volume`. Null while `SoundManager::ignoreAudio` is set.
  AudioInstancePtr Play(const FmodAudioClip& clip, FmodAudioType type, float volume, float fadeInStep = 0.0f,
                        float fadeOutStep = 0.0f);
  AudioInstancePtr PlayOneShot(const FmodAudioClip& clip, float volume);

  /// Takes the instance away from the source that had it.
  void Add(AudioInstancePtr instance);
  void Remove(const FmodAudioInstance& instance);
  void DropPending(const FmodAudioInstance& instance);

  /// Stops every instance of the event and forgets it, whatever `remove` says.
  void StopInstance(std::string_view eventName, bool remove);
  void StopAllInstance(bool remove);
  /// Stops all instances and keeps them listed; of the requests that wait for the banks, only the music stays.
  void StopAllButPendingMusic();
  void PauseAllInstance(bool pause);

  void SetVolume(float volume, FmodAudioType type);
  void SetBgmVolume(float volume) { SetVolume(volume, FmodAudioType::Music); }
  void SetSoundVolume(float volume) { SetVolume(volume, FmodAudioType::Sound); }
  void SetVoiceVolume(float volume) { SetVolume(volume, FmodAudioType::Voice); }

  /// Moves the music that has started to another source, without interrupting it.
  void CopyBgmTo(FmodAudioSource& target);
  void UpdateAudioInstance3DAttributes(FmodAudioInstance& instance) const;

  /// In the order in which they were added.
  const std::vector<AudioInstancePtr>& audioInstances() const { return audioInstances_; }
  const std::vector<AudioInstancePtr>& pendingAudioInstances() const { return pendingAudioInstances_; }

  void Tick() override;
  void Destroyed() override { StopAllInstance(true); }

 private:
  void StopListed();

  std::vector<AudioInstancePtr> audioInstances_;
  std::vector<AudioInstancePtr> pendingAudioInstances_;
};

}  // namespace quillmoor
