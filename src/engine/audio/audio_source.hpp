#pragma once

#include <span>

#include "engine/audio/sound_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Plays one clip at its object, with no bank. It falls silent when it is disabled.
class AudioSource : public Component {
 public:
  /// From the beginning. Nothing happens without a clip, or while the component is off.
  void Play();
  void Stop();
  bool IsPlaying() const { return instance_.GetState() == PlaybackState::Playing; }

  /// What is being played just now, at this source's volume but before any loss over distance; zeros when stopped.
  void GetOutputData(std::span<float> samples) const;

  void Enabled() override;
  void LateTick() override;
  void Disabled() override { Stop(); }

  AssetRef<SoundClip> clip;
  float volume = 1.0f;
  bool playOnEnable = true;

  // These apply from the next `Play`.
  bool loop = false;
  bool is3D = true;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  SoundRolloff rolloff = SoundRolloff::Logarithmic;

 private:
  SoundInstance instance_;
};

}  // namespace engine
