/*
 * Plays a logic's effect and sound on a character and remembers the sound's source for stopping
 * it.
 */
#include "statuseffects/logics/trigger_cue.hpp"

#include "characters/entity/character.hpp"
#include "render/effects/fx_manager.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

void TriggerCue::PlayCue(Character& character) {
  if (triggerFX.IsValid()) FXManager::Instance().Play(triggerFX.ExportFXInfo(character.GetObject(), false));
  // A new play replaces the remembered source, so StopCue reaches only the latest sound.
  if (triggerAudio.IsValid()) triggerAudio.audioSource = triggerAudio.Play(character);
}

void TriggerCue::StopCue() const {
  if (triggerAudio.audioSource)
    SoundManager::StopAudio(triggerAudio.audioSource, triggerAudio.audioClip.eventName, false);
}

}  // namespace quillmoor
