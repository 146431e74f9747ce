/*
 * Starts its clip through the sound manager when enabled, after the delay if there is one, and
 * remembers the source used so that disabling can stop the sound.
 */
#include "ui/audio/fmod_audio_player_3d.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(FmodAudioPlayer3D, Component) {
  type.Field("audioClip", &FmodAudioPlayer3D::audioClip)
      .Field("volume", &FmodAudioPlayer3D::volume)
      .Field("delay", &FmodAudioPlayer3D::delay)
      .Field("fadeInStep", &FmodAudioPlayer3D::fadeInStep)
      .Field("fadeOutStep", &FmodAudioPlayer3D::fadeOutStep)
      .Field("stopOnDisable", &FmodAudioPlayer3D::stopOnDisable);
}

void FmodAudioPlayer3D::Enabled() {
  if (audioClip.IsValid()) StartTask(PlayAfterDelay());
}

Task<> FmodAudioPlayer3D::PlayAfterDelay() {
  // A delay of exactly 0 skips the wait altogether.
  if (delay != 0.0f) co_await Seconds(std::max(delay, 0.0f));
  if (const Ref<SoundManager> manager = SoundManager::Instance) {
    source_ = manager->PlaySound(GetObject(), audioClip, volume, fadeInStep, fadeOutStep);
  }
}

void FmodAudioPlayer3D::Disabled() {
  // Stops every instance of this event on the source. If the sound was never started, `source_` is
  // empty and nothing happens.
  if (stopOnDisable) SoundManager::StopAudio(source_, audioClip.eventName, true);
}

}  // namespace quillmoor
