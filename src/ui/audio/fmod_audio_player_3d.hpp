#pragma once

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace quillmoor {

/// Plays a sound at its object each time it is enabled.
class FmodAudioPlayer3D : public Component {
 public:
  void Enabled() override;
  void Disabled() override;

  FmodAudioClip audioClip;
  float volume = 1.0f;
  float delay = 0.0f;  ///< Seconds; below 0 it waits one frame.
  float fadeInStep = 0.0f;
  float fadeOutStep = 0.0f;
  bool stopOnDisable = true;

 private:
  Task<> PlayAfterDelay();

  Ref<FmodAudioSource> source_;
};

}  // namespace quillmoor
