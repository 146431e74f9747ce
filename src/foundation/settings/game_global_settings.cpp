/*
 * Looks up battle tuning values by weapon type, star level, weight class or room mode. Created
 * publishes the component through Instance and turns the weapons' effect providers into ready hit
 * records, which the hit getters then hand out. The lists are searched from the front, so the
 * first of two entries with the same key wins.
 */
#include "foundation/settings/game_global_settings.hpp"

#include <algorithm>

#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

void GameGlobalSettings::Created() {
  Instance = this;
  SetupHitOptions();
}

// The loop takes references because the records must be filled inside the list itself, not in a
// copy.
void GameGlobalSettings::SetupHitOptions() {
  for (WeaponOption& weapon : weaponHitOptions.hitOptions) SetupHitOption(weapon.option);
}

void GameGlobalSettings::SetupHitOption(HitOption& option) {
  CharacterUtils::SetupHitOnInfo(option.hitOnInfo, option.hitOnEffectProvider);
  CharacterUtils::SetupHitOnInfo(option.hitOnInfoOnParried, option.hitOnEffectOnParriedProvider);
}

// The pointer leads into the vector, so adding or removing entries can leave it dangling. The two
// getters below pass the null on for an unlisted weapon type.
const GameGlobalSettings::HitOption* GameGlobalSettings::FindHitOption(WeaponType weaponType) const {
  const auto found = std::ranges::find(weaponHitOptions.hitOptions, weaponType, &WeaponOption::weaponType);
  return found == weaponHitOptions.hitOptions.end() ? nullptr : &found->option;
}

const HitOnInfo* GameGlobalSettings::GetHitOnInfo(WeaponType weaponType) const {
  const HitOption* option = FindHitOption(weaponType);
  return option ? &option->hitOnInfo : nullptr;
}

const HitOnInfo* GameGlobalSettings::GetHitOnInfoOnParried(WeaponType weaponType) const {
  const HitOption* option = FindHitOption(weaponType);
  return option ? &option->hitOnInfoOnParried : nullptr;
}

const GameGlobalSettings::FlowLightingArgs* GameGlobalSettings::GetEquipFlowLighting(int starLevel) const {
  const auto found = std::ranges::find(equipFlowLightings, starLevel, &EquipFlowLighting::starLevel);
  return found == equipFlowLightings.end() ? nullptr : &found->flowLightingArgs;
}

bool GameGlobalSettings::CanTriggerStateTextDialogue(std::string_view) const {
  return MathHelper::TestRatio(characterOptions.stateDialogueTextTriggerProbability);
}

// With the default factors Min gives 0.8, Med 1.0 and Max 1.2.
float GameGlobalSettings::GetWeightFactor(const WeightFactor& setting, CharacterWeight weight) {
  switch (weight) {
    case CharacterWeight::Min: return setting.min;
    case CharacterWeight::Med: return setting.med;
    case CharacterWeight::Max: return setting.max;
    default: return 0.0f;
  }
}

float GameGlobalSettings::GetWeightFlinchFactor(CharacterWeight weight) const {
  return GetWeightFactor(characterOptions.weightFlinchFactor, weight);
}

float GameGlobalSettings::GetWeightFloatFactor(CharacterWeight weight) const {
  return GetWeightFactor(characterOptions.weightFloatFactor, weight);
}

// Reads the room's mode afresh on each call, so the result follows a change of room.
float GameGlobalSettings::GetPropertyBonus() const { return GetPropertyBonus(RoomStatic::status().modeType); }

// An entry replaces the default and is not added to it.
float GameGlobalSettings::GetPropertyBonus(int modeType) const {
  const DamageFormula& formula = battleFormulaOptions.damageFormula;
  const auto found = std::ranges::find(formula.modePropertyBonus, modeType, &ModePropertyBonus::modeType);
  return found == formula.modePropertyBonus.end() ? formula.defaultPropertyBnous : found->propertyBonus;
}

}  // namespace quillmoor
