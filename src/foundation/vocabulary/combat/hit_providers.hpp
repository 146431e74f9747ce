#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

/// On a provider template: the effects of a hit, by outcome.
class HitOnFX : public Component {
 public:
  std::vector<BaseFX> FXs;
  std::vector<BaseFX> critFXs;
  std::vector<BaseFX> blockFXs;
  std::vector<BaseFX> breakAttackFXs;
  std::vector<BaseFX> backAttackFxs;
};

/// On a provider template: the sound of a hit, by outcome.
class HitOnAudio : public Component {
 public:
  std::optional<BaseAudioInfo> audioClip;
  std::optional<BaseAudioInfo> critAudioClip;
  std::optional<BaseAudioInfo> blockAudioClip;
  std::optional<BaseAudioInfo> breakAttackAudioClip;
  std::optional<BaseAudioInfo> backAttackAudioClip;
};

}  // namespace quillmoor
