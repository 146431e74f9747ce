/*
 * Builds a character's outfit in two stages and tracks what is still outstanding in two lists of
 * names. Setup asks for the four parts, and each takes its name off the first list when it is
 * done, even if its load failed or was overtaken. Tick waits for that list to empty, then requests
 * the AIs of the weapon now worn, which fill the second list. When that is empty too, FinishSetup
 * tells the player and the caller. Answers may come at once or many frames later, and may belong
 * to an older request, so callbacks compare names or counters before they change anything.
 */
#include "characters/appearance/character_customization.hpp"

#include "characters/appearance/player_resource_cache.hpp"
#include "characters/appearance/template_loaders.hpp"
#include "characters/combat/weapon.hpp"
#include "characters/player/player.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/effects/fx_manager.hpp"
#include "statemachine/ai/ai_behavior_manager.hpp"

namespace quillmoor {
namespace {

using CommonExtern::SafeCall;

/// The same for every skin, so that none needs measuring as it moves.
const Bounds FIXED_CHARACTER_BOUNDS(Vector3::zero, {1.0f, 1.0f, 2.0f});

/// False when the name is not in the list.
bool RemoveOne(std::vector<std::string>& names, const std::string& name) {
  // Removes a single entry, so a name that was listed twice has to be finished twice.
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return false;
  names.erase(found);
  return true;
}

/// While a piece is loading, its record has its name but no template yet, and still holds the former piece's instance.
bool IsOn(const auto& part, std::string_view resName) { return part.IsSame(resName) && part.prefab.Id() != 0; }

/// The skeleton's bones of the same names. Of several with one name the last is taken; a missing one stays empty.
std::vector<Ref<Transform>> MatchBones(const std::vector<Ref<Transform>>& bones, const SceneObject& skeleton) {
  // The keys are views of the bones' own names, so the map must not outlive this call.
  std::unordered_map<std::string_view, Ref<Transform>> byName;
  for (const Ref<Transform>& bone : skeleton.GetComponentsInChildren<Transform>(Inactive::Include)) {
    byName[bone->GetName()] = bone;
  }
  std::vector<Ref<Transform>> matched;
  // A mesh refers to its bones by index, so the result keeps the order and length of `bones`, with
  // empty entries where nothing matches.
  for (const Ref<Transform>& bone : bones) matched.push_back(bone ? byName[bone->GetName()] : nullptr);
  return matched;
}

void SetFlowLighting(Material& material, const GameGlobalSettings::FlowLightingArgs& args) {
  material.SetFloat("_Power", args.alpha);
  material.SetFloat("_Power2", args.power);
  material.SetFloat("_Speed", args.speed);
  material.SetColor("_Color", args.color);
  material.SetColor("_Color3", args.color3);
  material.SetColor("_Color4", args.color4);
}

}  // namespace

ENGINE_TYPE(CharacterCustomization, Component) {
  type.Field("headNode", &CharacterCustomization::headNode)
      .Field("bodyNode", &CharacterCustomization::bodyNode)
      .Field("ornamentRoot", &CharacterCustomization::ornamentRoot)
      .Field("mainWeaponRoot", &CharacterCustomization::mainWeaponRoot)
      .Field("secondaryWeaponRoot", &CharacterCustomization::secondaryWeaponRoot);
}

void CharacterCustomization::Created() {
  aiMgr_ = GetComponent<AIBehaviorManager>();
  player_ = GetComponent<Player>();
}

// The player's outfit is handed to the cache that LoadResource asks first, so a later build may
// find its templates there.
void CharacterCustomization::Destroyed() {
  for (EquipFX& each : fxInsMap_) each.fx.Stop();
  if (player_ && player_->resourceCacheable()) PlayerResourceCache::RegisterCache(player_->playerID(), data);
}

// Parts that are cached or have an empty name are finished before this returns and add nothing to
// the result. If only the body needs loading, the result holds one load and `resLoading_` just the
// body's name.
std::vector<ResourcePtr> CharacterCustomization::Setup(const CustomizationConfig& config) {
  std::vector<ResourcePtr> loads;
  const auto change = [&](auto changePart, const std::string& resName) {
    // Listed before the change is made, because `done` may run inside that call and must find the
    // name to remove.
    resLoading_.push_back(resName);
    const Done done = Guarded(this, [this, resName] { RemoveOne(resLoading_, resName); });
    if (ResourcePtr load = (this->*changePart)(resName, done)) loads.push_back(std::move(load));
  };

  // Drops what an earlier Setup was still waiting for; the new build waits for its own parts.
  resLoading_.clear();
  change(&CharacterCustomization::ChangeHead, config.head);
  change(&CharacterCustomization::ChangeBody, config.body);
  change(&CharacterCustomization::ChangeOrnament, config.ornament);
  change(&CharacterCustomization::ChangeWeapon, config.weapon);
  // AIs still on their way now belong to an earlier weapon. They may arrive, but
  // FinishWhenAIsAreIn will not end the build on them.
  setup_ = aisOutdated_ = true;
  return loads;
}

ResourcePtr CharacterCustomization::LoadResource(Loader loader, const std::string& resName, Loaded loaded) {
  const AssetRef<Object> cached = PlayerResourceCache::GetResourcePrefab(resName);
  // An empty name means wearing nothing: `loaded` gets null at once, and no load is started.
  if (resName.empty() || cached) {
    loaded(Cast<SceneObject>(cached));
    return nullptr;
  }
  // A failed load is logged and passed on as null, so that whoever is waiting still gets an
  // answer.
  const auto answer = [resName, loaded](const ResourcePtr& resource) {
    if (!resource || !resource->prefab()) Log::Error("Cannot find resource: [{0}]", resName);
    loaded(resource ? resource->Template() : nullptr);
  };
  return (*ResourceManager::Instance().*loader)(resName, Guarded(this, answer));
}

template <class Part>
ResourcePtr CharacterCustomization::LoadPart(Part& part, const std::string& resName, Loaded wear, Done callback) {
  // The template goes with the name, or the cache could be given the old one under the new name.
  if (std::exchange(part.resName, resName) != resName) part.prefab = nullptr;
  // `part` is held by reference, so it must be a member of `data` and not a local. If A is
  // requested and then B, the answer for A finds the name B and wears nothing, but its callback
  // still runs. The template is recorded after wearing, which is what makes IsOn true.
  const auto loaded = [&part, resName, wear, callback](const AssetRef<SceneObject>& prefab) {
    if (part.resName == resName) {
      wear(prefab);
      part.prefab = prefab;
    }
    SafeCall(callback);
  };
  return LoadResource(&ResourceManager::LoadEquipment, resName, loaded);
}

ResourcePtr CharacterCustomization::ChangeHead(const std::string& resName, Done callback) {
  return ChangeSkin(data.head, headNode, EquipFXPos::Head, resName, std::move(callback));
}

ResourcePtr CharacterCustomization::ChangeBody(const std::string& resName, Done callback) {
  return ChangeSkin(data.body, bodyNode, EquipFXPos::Body, resName, std::move(callback));
}

/// A skin keeps no instance, so it never counts as being on already.
ResourcePtr CharacterCustomization::ChangeSkin(ResInfo& part, Ref<SceneObject> node, EquipFXPos pos,
                                               const std::string& resName, Done callback) {
  // Looked up anew on every change, inactive objects included. Without a renderer the name is
  // still recorded, and the callback runs so that a build can go on.
  const auto target = node ? node->GetComponentInChildren<SkinnedMeshRenderer>(Inactive::Include) : nullptr;
  if (!target) {
    part = {.resName = resName};
    SafeCall(callback);
    return nullptr;
  }

  // The renderer may have gone during the load, so it is checked again. After a failed load the
  // former skin stays, whereas an ornament or a weapon is taken off.
  const auto wear = [this, &part, target, pos](const AssetRef<SceneObject>& prefab) {
    if (prefab && target) CopySkin(prefab, part.resName, *target, pos);
  };
  return LoadPart(part, resName, wear, std::move(callback));
}

void CharacterCustomization::CopySkin(Ref<SceneObject> prefab, const std::string& resName, SkinnedMeshRenderer& target,
                                      EquipFXPos pos) {
  // A short-lived instance serves as the source; its mesh, materials and effect loader are read
  // before it is destroyed below.
  const Ref<SceneObject> instance = Instantiate(prefab);
  if (const auto source = instance->GetComponentInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
    target.mesh = source->mesh;
    target.sharedMaterials = source->sharedMaterials;
    // The source's bones belong to the temporary instance, so the mesh is tied to the bones of the
    // same names in this character, which are the ones that move.
    target.bones = MatchBones(source->bones, GetObject());
    target.localBounds = FIXED_CHARACTER_BOUNDS;
    SetEquipFX(pos, *instance);
  } else {
    Log::Error("Connot find any SkinnedMeshRenderer in resource [{0}]", resName);
  }
  instance->SetActive(false);  // It lasts until the end of the frame, and must not be drawn.
  Destroy(instance);
}

ResourcePtr CharacterCustomization::ChangeOrnament(const std::string& resName, Done callback) {
  // Asking again for the ornament already worn would only destroy it and build the same one anew.
  if (IsOn(data.ornament, resName)) {
    SafeCall(callback);
    return nullptr;
  }

  const auto wear = [this](const AssetRef<SceneObject>& prefab) {
    // The new instance is made before the old one is destroyed. Without a template it is null,
    // which takes the ornament off.
    Destroy(std::exchange(data.ornament.resObj, Attach(prefab, ornamentRoot)));
  };
  return LoadPart(data.ornament, resName, wear, std::move(callback));
}

ResourcePtr CharacterCustomization::ChangeWeapon(const std::string& resName, Done callback) {
  if (IsOn(data.weapon, resName)) {
    // The weapon itself stays, but its materials are given the lighting values again.
    ApplyFlowLighting();
    SafeCall(callback);
    return nullptr;
  }
  return LoadPart(data.weapon, resName, {this, &CharacterCustomization::WearWeapon}, std::move(callback));
}

/// None without a template.
Ref<SceneObject> CharacterCustomization::Attach(Ref<SceneObject> prefab, Ref<Transform> root) {
  if (!prefab) return nullptr;
  const Ref<SceneObject> instance = Instantiate(prefab);
  // Without a root the instance is handed back unattached, with its own layer and no notice to the
  // player.
  if (!root) return instance;
  CommonExtern::AttachToParent(instance->GetTransform(), root, AttachScaleMode::Identify);
  CommonExtern::SetLayerIncludeChildren(*instance, root->GetObject().GetLayer());
  // The piece has to hide with the hero, who may be waiting out of sight already.
  if (player_) player_->OnRendererUpdated();
  return instance;
}

// The secondary weapon comes from the main one's Weapon component, so the old one always goes, and
// a new one appears only if the new main weapon has that component.
void CharacterCustomization::WearWeapon(AssetRef<SceneObject> prefab) {
  WeaponInfo& worn = data.weapon;
  Destroy(std::exchange(worn.main, Attach(prefab, mainWeaponRoot)));
  Destroy(std::exchange(worn.secondary, nullptr));
  if (!worn.main) return;

  if (const auto weapon = worn.main->GetComponent<Weapon>()) {
    worn.weaponType = weapon->weaponType;
    worn.secondary = Attach(weapon->secondaryPrefab, secondaryWeaponRoot);
  }
  ApplyFlowLighting();
}

// Only a character with a Player gets this lighting, and only when the settings have an entry.
// Inactive renderers are included, so a weapon hidden by EnableWeapon is up to date when it is
// shown again.
void CharacterCustomization::ApplyFlowLighting() {
  const auto* args = player_ ? GameGlobalSettings::Instance->GetEquipFlowLighting(0) : nullptr;
  if (!args) return;
  for (const Ref<SceneObject>& weapon : {data.weapon.main, data.weapon.secondary}) {
    if (!weapon) continue;
    for (const Ref<MeshRenderer>& renderer : weapon->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
      for (const AssetRef<Material>& material : renderer->GetMaterials()) {
        if (material) SetFlowLighting(*material, *args);
      }
    }
  }
}

void CharacterCustomization::EnableWeapon(bool enabled) {
  for (const Ref<SceneObject>& weapon : {data.weapon.main, data.weapon.secondary}) {
    if (weapon) weapon->SetActive(enabled);
  }
}

// The old effect stops and the counter moves on even if the new piece has no effect, so that one
// still loading for the old piece cannot turn up later.
void CharacterCustomization::SetEquipFX(EquipFXPos pos, const SceneObject& source) {
  const auto index = static_cast<std::size_t>(pos);
  fxInsMap_[index].fx.Stop();
  const int request = ++fxInsMap_[index].request;

  const auto loader = source.GetComponent<EquipmentFXLoader>();
  if (!loader) return;
  // If the head changes twice, the counter goes from 1 to 2. The first effect arrives with 1, does
  // not match and is stopped; the second is held. The same happens when the character has gone.
  loader->Load(GetObject(), [self = Ref(this), index, request](Ref<SceneObject> fx) {
    if (!self || self->fxInsMap_[index].request != request) return FXManager::Instance().Stop(fx);
    CommonExtern::SetLayerIncludeChildren(*fx, self->GetObject().GetLayer());
    self->fxInsMap_[index].fx.Hold(fx, self->player_);
  });
}

void CharacterCustomization::ShowEquipFXs(bool visible) {
  for (const EquipFX& each : fxInsMap_) {
    if (const Ref<SceneObject> instance = each.fx.instance()) instance->SetActive(visible);
  }
}

void CharacterCustomization::DestroyPet() { Destroy(std::exchange(data.pet.resObj, nullptr)); }

// The pet reaches the caller through the callback alone; `data.pet` is not written here. After a
// failed load both arguments are null, and after a refusal by `buildPet` the template is given
// without an instance.
void CharacterCustomization::NewPet(const std::string& resName, Ref<SceneObject> resObj,
                                    Delegate<bool(Ref<SceneObject>)> buildPet, PetCallback callback) {
  // Settled at the time of the request, so that a name is removed only if it was added. A pet
  // requested during a build holds back the AIs until it has loaded.
  const bool counted = setup_;
  if (counted) resLoading_.push_back(resName);
  LoadResource(&ResourceManager::LoadCharacter, resName, [=, this](const AssetRef<SceneObject>& prefab) {
    if (counted) RemoveOne(resLoading_, resName);
    Ref<SceneObject> pet = prefab ? Instantiate(prefab) : nullptr;
    if (pet && buildPet && !buildPet(pet)) Destroy(std::exchange(pet, nullptr));
    if (pet) CommonExtern::AttachToParent(pet->GetTransform(), GetTransform().GetParent());
    SafeCall(callback, prefab, pet);
  });
}

// Checked on each tick and not in the callbacks, so the AIs are chosen from the weapon worn once
// all the parts are in. While AIs are outstanding, the second list keeps this from starting again.
void CharacterCustomization::Tick() {
  if (setup_ && resLoading_.empty() && remainAIResToLoad_.empty()) LoadCharacterAIs();
}

// Without an AI manager or a weapon no AIs are collected, and the build finishes at the end of
// this call.
void CharacterCustomization::LoadCharacterAIs() {
  aisOutdated_ = false;
  Weapon::AILoadInfos infos;
  const auto weapon = aiMgr_ && data.weapon.main ? data.weapon.main->GetComponent<Weapon>() : nullptr;
  if (weapon) weapon->GetAILoadInfos(player_ ? player_->playerData.careerID : 0, infos);
  // All names are listed before the first request, as an answer that comes at once must find its
  // own name.
  for (const auto& [aiName, info] : infos) remainAIResToLoad_.push_back(aiName);

  {
    // Loads can answer at once; the build does not finish before the last one has been asked for.
    requestingAIs_ = true;
    const ScopeExit requested([this] { requestingAIs_ = false; });
    // Shared by the callbacks of this one batch. With two AIs it goes from 2 to 1 to 0, and the
    // manager is refreshed once, after the last template has been handed over.
    const auto countdown = std::make_shared<std::size_t>(remainAIResToLoad_.size());
    for (const auto& [aiName, info] : infos) {
      LoadResource(&ResourceManager::LoadWeaponAI, aiName, [this, info, countdown](const AssetRef<SceneObject>& ai) {
        HandOverAI(*info, ai);
        // The record goes back to the pool here, so nothing may use `info` afterwards.
        ObjectPool<AILoadInfo>::Release(info);
        if (--*countdown == 0) aiMgr_->GoRefresh();
      });
    }
  }
  // Needed when there were no AIs or all were in place during the loop, since no later callback
  // would then end the build.
  FinishWhenAIsAreIn();
}

void CharacterCustomization::HandOverAI(const AILoadInfo& info, Ref<SceneObject> aiTemplate) {
  // The name is copied, because the manager may call back after the record has returned to the
  // pool.
  const Done inPlace = Guarded(this, [this, aiName = info.aiName] { OnAILoaded(aiName); });
  if (!aiTemplate) {
    // A missing AI counts as being in place, or the build would never finish.
    inPlace();
  } else if (info.isMainAI) {
    aiMgr_->SetExclusiveAi(aiTemplate, info.animOverrideInfos, inPlace);
  } else {
    aiMgr_->AddCooperatedAi(aiTemplate, false, info.priority, inPlace);
  }
}

void CharacterCustomization::OnAILoaded(const std::string& aiName) {
  // An answer whose name is not outstanding is logged and cannot end the build.
  if (!RemoveOne(remainAIResToLoad_, aiName)) return Log::Error("Mismatched load callback of AI [{0}].", aiName);
  FinishWhenAIsAreIn();
}

/// After a further `Setup` the build goes on, to the AIs of the new weapon.
void CharacterCustomization::FinishWhenAIsAreIn() {
  // If Setup runs again while an AI is loading, the last arrival empties the list but
  // `aisOutdated_` is still true. Tick then sees the empty list and requests the new weapon's AIs.
  if (remainAIResToLoad_.empty() && !requestingAIs_ && !aisOutdated_) FinishSetup();
}

void CharacterCustomization::FinishSetup() {
  // Cleared first, so that `isBuilding` is already false for the player and the callback.
  setup_ = false;
  if (player_) player_->OnBuildCompleted();
  // The callback is taken out before it runs, so it may store a new one or call Setup again
  // without that being wiped afterwards.
  SafeCall(std::exchange(onSetupCompleted, nullptr));
}

}  // namespace quillmoor
