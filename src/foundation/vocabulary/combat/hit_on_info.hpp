#pragma once

#include <optional>
#include <vector>

#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

/// What is seen and heard for one outcome of a hit.
struct HitOnData {
  std::vector<BaseFX> FXs;
  std::optional<BaseAudioInfo> audio;
};

/// The effects and sounds of one kind of attack, by outcome.
struct HitOnInfo {
  bool isValid() const { return !normal.FXs.empty() || normal.audio.has_value(); }

  HitOnData normal;
  HitOnData crit;
  HitOnData parry;
  HitOnData breakAttack;
  HitOnData backAttack;
};

namespace CharacterUtils {
/// Takes the effects from the provider's HitOnFX and the sounds from its HitOnAudio. What it lacks is left as it is.
void SetupHitOnInfo(HitOnInfo& info, Ref<SceneObject> provider);
}  // namespace CharacterUtils

}  // namespace quillmoor
