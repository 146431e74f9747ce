#pragma once

#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

class Character;

/// The effect and the sound with which a logic shows that it has just acted.
struct TriggerCue {
  void PlayCue(Character& character);
  /// Stops the sound; the effect plays out.
  void StopCue() const;

  BaseFX triggerFX;
  BaseAudioInfo triggerAudio;
};

}  // namespace quillmoor
