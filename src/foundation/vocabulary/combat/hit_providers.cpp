/*
 * Describes the fields of two hit components to the engine, and copies their contents into a
 * HitOnInfo, outcome by outcome. Effects and sounds sit in separate components, so a provider may
 * carry both, one or neither.
 */
#include "foundation/vocabulary/combat/hit_providers.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/vocabulary/combat/hit_on_info.hpp"

namespace quillmoor {

ENGINE_TYPE(HitOnFX, Component) {
  type.Field("FXs", &HitOnFX::FXs)
      .Field("critFXs", &HitOnFX::critFXs)
      .Field("blockFXs", &HitOnFX::blockFXs)
      .Field("breakAttackFXs", &HitOnFX::breakAttackFXs)
      .Field("backAttackFxs", &HitOnFX::backAttackFxs);
}

ENGINE_TYPE(HitOnAudio, Component) {
  type.Field("audioClip", &HitOnAudio::audioClip)
      .Field("critAudioClip", &HitOnAudio::critAudioClip)
      .Field("blockAudioClip", &HitOnAudio::blockAudioClip)
      .Field("breakAttackAudioClip", &HitOnAudio::breakAttackAudioClip)
      .Field("backAttackAudioClip", &HitOnAudio::backAttackAudioClip);
}

void CharacterUtils::SetupHitOnInfo(HitOnInfo& info, Ref<SceneObject> provider) {
  if (!provider) return;

  // A component that is present replaces all five lists, even with empty ones; nothing is merged
  // with what `info` held before.
  if (const auto effects = provider->GetComponent<HitOnFX>()) {
    info.normal.FXs = effects->FXs;
    info.crit.FXs = effects->critFXs;
    // The block fields of both components feed the parry outcome.
    info.parry.FXs = effects->blockFXs;
    info.breakAttack.FXs = effects->breakAttackFXs;
    info.backAttack.FXs = effects->backAttackFxs;
  }
  if (const auto sounds = provider->GetComponent<HitOnAudio>()) {
    // An unset sound overwrites as well, leaving this outcome without audio.
    info.normal.audio = sounds->audioClip;
    info.crit.audio = sounds->critAudioClip;
    info.parry.audio = sounds->blockAudioClip;
    info.breakAttack.audio = sounds->breakAttackAudioClip;
    info.backAttack.audio = sounds->backAttackAudioClip;
  }
}

}  // namespace quillmoor
