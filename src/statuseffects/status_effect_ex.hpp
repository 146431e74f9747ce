#pragma once

#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "render/effects/held_fx.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

class FightableCharacter;

/// The effect that templates use. It adds immunity, relations to other effects, duration bonuses, looks and sound.
class StatusEffectEx : public StatusEffect {
 public:
  struct StatusFX : BaseFX {
    bool keepOnEnd = false;
    HeldFX held;  ///< Its instance, for as long as the pool has not taken that back.
  };

  struct StatusAudio : BaseAudioInfo {
    bool keepOnEnd = false;
  };

  struct ClassifiedFX {
    std::string fxClass;
    StatusFX fx;
  };

  /// A replica accepts whatever its master sends.
  bool Validate(SceneObject& target) override;
  void OnStart() override;
  bool OnUpdate() override;
  void OnFinish() override;
  float GetAdjustedDuration(const StatusEffect& effect) const override;

  InvincibleStatusMask uselessOnInvincibleStatus = {};       ///< Any of these makes a character immune to it.
  std::vector<std::string> repulsiveStatusEffects;           ///< It removes these when it starts.
  std::vector<std::string> repulsiveStatusEffectsRejective;  ///< Any of these keeps it out.
  std::vector<std::string> dependentStatusEffects;           ///< If any are listed, it lasts only while one is there.
  StatusFX statusFX;
  std::vector<ClassifiedFX> classifiedFXs;  ///< In place of `statusFX`, by the bearer's effect class.
  StatusAudio statusAudio;
  bool enableAccumulatedTag = false;  ///< Shows the number of stacks.
  StatusFX accumulatedTagFX;          ///< Only its placement counts: the global settings name the effects.

 protected:
  void OnAccumulate(const InnerData& stack) override;
  void OnAccumulationDecrease(const InnerData& stack) override;

 private:
  bool BearsAnyOf(const std::vector<std::string>& names) const;
  bool CheckRepulsiveStatusEffectsRejective() const { return !BearsAnyOf(repulsiveStatusEffectsRejective); }
  bool CheckDependentStatusEffects() const {
    return dependentStatusEffects.empty() || BearsAnyOf(dependentStatusEffects);
  }
  void HandleRepulsiveStatusEffects();

  StatusFX& CalcCurrentFX();
  void PlayFX(StatusFX& fx);
  void StopFX(StatusFX& fx, bool force);
  void UpdateAccumulatedTag();

  Ref<FightableCharacter> character_;  ///< Empty on an object that does not fight.
  Ref<StatusFX> currentFX_;
};

}  // namespace quillmoor
