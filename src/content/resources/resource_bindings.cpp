/*
 * Registers the resource enum and four classes with the script layer, pairing a script-side name
 * with a C++ member for each entry. Scripts reach the manager through its Instance property and
 * call the loaders on it, while Resource is what most of those loaders hand back. The strings are
 * the names that scripts use, so a C++ member can be renamed here without touching scripts, but a
 * string cannot.
 */
#include "content/resources/resource_manager.hpp"
#include "content/resources/resource_owner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/script/binding.hpp"

namespace quillmoor {
namespace {

using ObjectCallback = ResourceManager::ObjectCallback;

// LoadEffect, LoadCharacter and LoadReward each exist with two callback types, so their bare
// member address is ambiguous. These two selectors pick one form by its parameter list.
constexpr auto kGivesObject = Overload<const std::string&, ObjectCallback>;
constexpr auto kGivesResource = Overload<const std::string&, ResourceCallback>;

}  // namespace

SCRIPT_ENUM(ResourceType);

SCRIPT_CLASS(Resource) {
  type.Function("IsCached", &Resource::IsCached)
      .Function("Dispose", &Resource::Dispose)
      .Property("isPreloaded", &Resource::isPreloaded)
      .Property("resName", &Resource::resName)
      .Property("prefab", &Resource::prefab)
      .Property("scene", &Resource::scene);
}

SCRIPT_CLASS(ResourceOwner) {
  type.Function("AddFX", &ResourceOwner::AddFX)
      .Function("RemoveFX", &ResourceOwner::RemoveFX)
      .Function("ClearFXs", &ResourceOwner::ClearFXs)
      .Function("EnableFxs", &ResourceOwner::EnableFxs);
}

SCRIPT_CLASS(ResourceManagerBase) {
  using Self = ResourceManagerBase;
  // An empty callback is valid here: LoadResource tests it before the one call that it makes
  // itself.
  type.Function("LoadResource", &Self::LoadResource, nullptr)
      .Function("SetCoroutineRunnerMaxTasks", &Self::SetCoroutineRunnerMaxTasks)
      .Function("StartPreloading", &Self::StartPreloading)
      .Function("StopPreloading", &Self::StopPreloading)
      .Function("UnloadPreloadedResource", &Self::UnloadPreloadedResource)
      .Function("UnloadPreloadedResources", &Self::UnloadPreloadedResources)
      .Function("UnloadUnusedAssets", &Self::UnloadUnusedAssets)
      .Function("UnloadLauncherUI", &Self::UnloadLauncherUI)
      .Function("UnloadAll", &Self::UnloadAll)
      .Function("LoadJsonFile", &Self::LoadJsonFile)
      .Function("LoadCSVFileInJson", &Self::LoadCSVFileInJson)
      .Function("LoadCSVFileInLua", &Self::LoadCSVFileInLua)
      .Function("LoadTextFile", &Self::LoadTextFile)
      .Function("GetData", &Self::GetData);
}

SCRIPT_CLASS(ResourceManager) {
  using Self = ResourceManager;
  // What the callback receives differs among these. LoadAtlas, LoadCommon and LoadUITexture pass
  // the shared cached template, so a change made to it shows in later uses; LoadUI,
  // LoadUIEquipment and LoadStoreyMap pass a fresh instance; LoadEquipment and LoadScene pass the
  // record.
  type.Property("Instance", &Self::Instance)
      .Function("PreloadUI", &Self::PreloadUI)
      .Function("LoadUI", &Self::LoadUI)
      .Function("LoadLauncher", &Self::LoadLauncher)
      .Function("LoadAtlas", &Self::LoadAtlas)
      .Function("LoadCommon", &Self::LoadCommon)
      .Function("LoadUITexture", &Self::LoadUITexture)
      .Function("LoadUIEquipment", &Self::LoadUIEquipment)
      .Function("LoadStoreyMap", &Self::LoadStoreyMap)
      .Function("LoadEquipment", &Self::LoadEquipment)
      .Function("LoadWeaponAI", &Self::LoadWeaponAI)
      .Function("LoadTreasureBox", &Self::LoadTreasureBox)
      .Function("LoadAnimation", &Self::LoadAnimation)
      .Function("LoadScene", &Self::LoadScene)
      .Function("CreateCharacter", &Self::CreateCharacter)
      .Function("CreateRuntimeAtlas", &Self::CreateRuntimeAtlas)
      .Function("ClearRuntimeAtlases", &Self::ClearRuntimeAtlases)
      .Function("ClearScene", &Self::ClearScene, nullptr)
      .Function("PreloadGlobalResources", &Self::PreloadGlobalResources);

  // A Lua function does not say what it takes, so the two forms of these loaders need two names.
  type.Function("LoadEffect", kGivesObject(&Self::LoadEffect))
      .Function("LoadCharacter", kGivesObject(&Self::LoadCharacter))
      .Function("LoadReward", kGivesObject(&Self::LoadReward))
      .Function("LoadEffectResource", kGivesResource(&Self::LoadEffect))
      .Function("LoadCharacterResource", kGivesResource(&Self::LoadCharacter))
      .Function("LoadRewardResource", kGivesResource(&Self::LoadReward));
}

}  // namespace quillmoor
