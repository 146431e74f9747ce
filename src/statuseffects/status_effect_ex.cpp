/*
 * Adds the bearer's side to an effect: immunity and dependencies on other effects, bonuses to its
 * duration, and visuals and sound. Validate looks up the character that the later steps use, so it
 * has to come before them; on a target without one, those parts are skipped and only the plain
 * visuals remain. Start and finish wrap the base versions, which run first and set the running
 * state that visuals arriving late are checked against. Changes in the number of stacks switch an
 * additional tag visual.
 */
#include "statuseffects/status_effect_ex.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "render/effects/fx_manager.hpp"
#include "statuseffects/selection.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(StatusEffectEx::StatusFX, BaseFX) { type.Field("keepOnEnd", &StatusEffectEx::StatusFX::keepOnEnd); }

ENGINE_TYPE(StatusEffectEx::StatusAudio, BaseAudioInfo) {
  type.Field("keepOnEnd", &StatusEffectEx::StatusAudio::keepOnEnd);
}

ENGINE_RECORD(StatusEffectEx::ClassifiedFX) {
  type.Field("fxClass", &StatusEffectEx::ClassifiedFX::fxClass).Field("fx", &StatusEffectEx::ClassifiedFX::fx);
}

ENGINE_TYPE(StatusEffectEx, StatusEffect) {
  type.Field("uselessOnInvincibleStatus", &StatusEffectEx::uselessOnInvincibleStatus)
      .Field("repulsiveStatusEffects", &StatusEffectEx::repulsiveStatusEffects)
      .Field("repulsiveStatusEffectsRejective", &StatusEffectEx::repulsiveStatusEffectsRejective)
      .Field("dependentStatusEffects", &StatusEffectEx::dependentStatusEffects)
      .Field("statusFX", &StatusEffectEx::statusFX)
      .Field("classifiedFXs", &StatusEffectEx::classifiedFXs)
      .Field("statusAudio", &StatusEffectEx::statusAudio)
      .Field("enableAccumulatedTag", &StatusEffectEx::enableAccumulatedTag)
      .Field("accumulatedTagFX", &StatusEffectEx::accumulatedTagFX);
}

bool StatusEffectEx::Validate(SceneObject& target) {
  if (!StatusEffect::Validate(target)) return false;
  // Stored even if the effect is then refused. Without a character, or on a replica, none of the
  // checks below apply and the effect is accepted.
  character_ = target.GetComponent<FightableCharacter>();
  if (!character_ || character_->syncAgent.isSlave()) return true;

  const bool immune = character_->ContainsInvincibleStatus(InvincibleStatusMask::Machine) ||
                      character_->TestImmune(*this) || character_->TestAdditionalStatusEffectImmnue(name);
  return !immune && CheckRepulsiveStatusEffectsRejective() && CheckDependentStatusEffects();
}

// The two bonuses multiply: 10 seconds with 0.2 and 0.5 become 12 and then 18. A negative result
// is cut to 0, and such a stack expires at its first update.
float StatusEffectEx::GetAdjustedDuration(const StatusEffect& effect) const {
  if (!character_) return effect.duration;
  const float own = (1.0f + character_->GetBuffTimeBonus(effect.name)) * effect.duration;
  return std::max(0.0f, (1.0f + character_->GetExtraBuffTimeBonus(effect.name)) * own);
}

void StatusEffectEx::OnStart() {
  StatusEffect::OnStart();
  if (character_) HandleRepulsiveStatusEffects();
  // The chosen record is kept, so that OnFinish stops the one that was started even if the
  // character's fxClass has changed since.
  currentFX_ = CalcCurrentFX();
  PlayFX(*currentFX_);
  if (!character_) return;
  character_->PlayHeadFXOfBuff(name);
  if (statusAudio.IsValid()) statusAudio.audioSource = statusAudio.Play(*character_);
}

// The dependencies are checked only while the base wants to go on. Ending for lack of one leaves
// isFinished false, so onPreFinished is not raised.
bool StatusEffectEx::OnUpdate() { return StatusEffect::OnUpdate() && CheckDependentStatusEffects(); }

void StatusEffectEx::OnFinish() {
  // Comes first because it ends the running state; visuals delivered after this are turned away by
  // the callback in PlayFX.
  StatusEffect::OnFinish();
  if (character_) character_->StopHeadFXOfBuff(name);
  if (currentFX_) StopFX(*currentFX_, false);
  StopFX(accumulatedTagFX, false);
  if (statusAudio.audioSource && !statusAudio.keepOnEnd) {
    SoundManager::StopAudio(statusAudio.audioSource, statusAudio.audioClip.eventName, false);
  }
}

void StatusEffectEx::OnAccumulate(const InnerData& stack) {
  // The base changes the count that UpdateAccumulatedTag reads, so it must run before it.
  StatusEffect::OnAccumulate(stack);
  UpdateAccumulatedTag();
}

void StatusEffectEx::OnAccumulationDecrease(const InnerData& stack) {
  StatusEffect::OnAccumulationDecrease(stack);
  UpdateAccumulatedTag();
}

// False without a character, and for an empty list.
bool StatusEffectEx::BearsAnyOf(const std::vector<std::string>& names) const {
  return character_ && std::ranges::any_of(
                           names, [this](const std::string& other) { return character_->ContainsStatusEffect(other); });
}

void StatusEffectEx::HandleRepulsiveStatusEffects() {
  for (const std::string& other : repulsiveStatusEffects) {
    // An effect that lists its own name does not ask for its own removal.
    if (other != name) character_->RemoveStatusEffect(other);
  }
}

// Returns a reference to the record itself, not a copy, because the record holds the playing
// instance that StopFX later stops.
StatusEffectEx::StatusFX& StatusEffectEx::CalcCurrentFX() {
  return character_ ? FXOfClass(classifiedFXs, character_->fxClass, statusFX) : statusFX;
}

void StatusEffectEx::PlayFX(StatusFX& fx) {
  if (!fx.IsValid()) return;
  // The template may arrive after the effect has ended, or has been destroyed.
  const auto adopt = [self = Ref(this), record = Ref(&fx), keepOnEnd = fx.keepOnEnd](Ref<SceneObject> instance) {
    // The effect, the record and the running state are all checked on arrival. keepOnEnd was
    // copied beforehand since the record may be gone by then; a late instance is stopped unless
    // that flag lets it outlast the effect.
    if (self && record && self->isRunning()) {
      record->held.Hold(instance, self->character_);
      // The owner may have been switched off while the template loaded, so the instance takes over
      // its present state.
      instance->SetActive(self->owner()->IsActiveSelf());
    } else if (!keepOnEnd) {
      FXManager::Instance().Stop(instance);
    }
  };
  FXManager::Instance().Play(fx.ExportFXInfo(owner(), false), adopt);
}

void StatusEffectEx::StopFX(StatusFX& fx, bool force) {
  // The flag keepOnEnd protects a visual at the end of the effect, but not when the tag is
  // exchanged, which forces the stop.
  if (force || !fx.keepOnEnd) fx.held.Stop();
}

void StatusEffectEx::UpdateAccumulatedTag() {
  if (!enableAccumulatedTag) return;
  StopFX(accumulatedTagFX, true);
  const std::vector<std::string>& names = GameGlobalSettings::Instance->characterOptions.accumulatedTagFXNames;
  // One stack beyond the first picks the first name, two pick the second. With no such stack, or
  // more of them than names, the old tag has been stopped and no new one is played.
  const int index = accumulatedTimes() - 1;
  if (index < 0 || index >= std::ssize(names)) return;
  accumulatedTagFX.stateFXName = names[index];
  PlayFX(accumulatedTagFX);
}

}  // namespace quillmoor
