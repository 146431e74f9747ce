/*
 * Exposes the appearance classes to scripts by tying script-side names to C++ members; it holds no
 * logic of its own. Scripts depend on the spelling of the strings, so a C++ member can be renamed
 * here as long as its string stays the same.
 */
#include "characters/appearance/character_customization.hpp"
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/appearance/face_controller.hpp"
#include "characters/appearance/template_loaders.hpp"
#include "engine/script/binding.hpp"

namespace quillmoor {

// `Overload` picks the version of `From` that takes a script table.
SCRIPT_CLASS(CustomizationConfig) {
  type.Constructor<CustomizationConfig>()
      .Function("From", Overload<const ScriptTable&>(&CustomizationConfig::From))
      .Field("head", &CustomizationConfig::head)
      .Field("body", &CustomizationConfig::body)
      .Field("ornament", &CustomizationConfig::ornament)
      .Field("weapon", &CustomizationConfig::weapon);
}

// Setup, NewPet and DestroyPet are not bound, so through this class scripts can change single
// parts but not start a whole build. The four Change functions, which end in a callback, are bound
// with a further nullptr. `isBuilding` is a method in C++ but a property here.
SCRIPT_CLASS(CharacterCustomization) {
  type.DescribedFields()
      .Property("isBuilding", &CharacterCustomization::isBuilding)
      .Function("ChangeHead", &CharacterCustomization::ChangeHead, nullptr)
      .Function("ChangeBody", &CharacterCustomization::ChangeBody, nullptr)
      .Function("ChangeOrnament", &CharacterCustomization::ChangeOrnament, nullptr)
      .Function("ChangeWeapon", &CharacterCustomization::ChangeWeapon, nullptr)
      .Function("EnableWeapon", &CharacterCustomization::EnableWeapon)
      .Function("GetWeaponType", &CharacterCustomization::GetWeaponType)
      .Function("GetPet", &CharacterCustomization::GetPet);
}

// `Play` is bound twice under one name, once without arguments and once with an int and a bool.
// The bare member name would be ambiguous in C++.
SCRIPT_CLASS(FaceController) {
  type.Field("defaultAnimIndex", &FaceController::defaultAnimIndex)
      .Function("Play", Overload<>(&FaceController::Play))
      .Function("Play", Overload<int, bool>(&FaceController::Play))
      .Function("Stop", &FaceController::Stop)
      .Function("SetMouthAnimSpeed", &FaceController::SetMouthAnimSpeed);
}

SCRIPT_CLASS(ExternalAILoader) {
  type.Field("autoLoad", &ExternalAILoader::autoLoad)
      .Function("Load", &ExternalAILoader::Load, nullptr)
      .Function("LoadSpecifiedAI", &ExternalAILoader::LoadSpecifiedAI, nullptr);
}

SCRIPT_CLASS(GameObjectDynamicLoader) {
  type.DescribedFields()
      .Property("loaded", &GameObjectDynamicLoader::loaded)
      .Function("Load", &GameObjectDynamicLoader::Load);
}

// `instance` can be read by scripts but not replaced.
SCRIPT_CLASS(UIDynamicLoader) {
  type.DescribedFields()
      .ReadOnlyField("instance", &UIDynamicLoader::instance)
      .Function("LoadUI", &UIDynamicLoader::LoadUI)
      .Function("Execute", &UIDynamicLoader::Execute)
      .Function("RevertOnSave", &UIDynamicLoader::RevertOnSave);
}

}  // namespace quillmoor
