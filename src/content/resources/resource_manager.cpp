/*
 * Turns requests for particular kinds of resource into calls of the base loader, and shapes the
 * answer as a record, a cached template or a new instance. Cached loaders go through LoadCached,
 * which answers from one of six maps or fills it when the load ends. ClearScene empties three of
 * those maps and the runtime atlases, while effects, rewards and common templates stay. Start-up
 * and preloading run their steps through Async::Parallel, so each step has to call its done
 * callback on every path, failures included.
 */
#include "content/resources/resource_manager.hpp"

#include <set>

#include "characters/appearance/external_ai_loader.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/host/platform.hpp"
#include "engine/io/url_loader.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_manager.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/post/post_processing_controller.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "rooms/room/room_static.hpp"
#include "update/launcher.hpp"

namespace quillmoor {
namespace {

using CommonExtern::SafeCall;

constexpr int kParallelLoads = 10;
constexpr char kManagers[] = "Managers";

// Gives null for a null record and for one without an object template, so callers need a single
// check for both failures.
Ref<SceneObject> InstanceOf(const ResourcePtr& resource) {
  const AssetRef<SceneObject> source = resource ? resource->Template() : nullptr;
  return source ? Instantiate(source) : nullptr;
}

// Prepares a new hero before its creator's callback sees it. The name gets the player's ID, so an
// instance named "Knight" for player 7 becomes "Knight(7)".
void SetUpHero(SceneObject& hero, int playerID, int heroSlotIndex, bool autoLoadAI) {
  hero.SetName(Format("{0}({1})", hero.GetName(), playerID));
  if (const Ref<Player> player = hero.GetComponent<Player>()) {
    player->playerData.playerID = playerID;
    player->SetHeroSlotIndex(heroSlotIndex);
    // Only the local player's hero in the battle slot loses its collider and becomes the camera's
    // target; heroes in other slots or of other players skip both.
    if (heroSlotIndex == HeroSlot::Battle && RoomStatic::IsSelfPlayer(playerID)) {
      CommonExtern::DisableCompoenent<Collider>(hero);
      GameMainCamera::Instance().SetFollowTarget(hero.GetTransform(), true);
    }
  }
  if (const Ref<ExternalAILoader> loader = hero.GetComponent<ExternalAILoader>()) loader->autoLoad = autoLoadAI;
  RoomStatic::AttachToScene(hero);
  Messenger::Broadcast(MessengerEvents::ON_ADD_FLOATING_TEXT, Ref(&hero),
                       hero.GetTransform().Find("FloatingTextPivot"));
}

}  // namespace

ENGINE_TYPE(ResourceManager, ResourceManagerBase) {}

void ResourceManager::Created() {
  ResourceManagerBase::Created();
  instance_ = this;
  GetObject().KeepAcrossLoads();
  // Makes the manifests be read again after an update, since the dependency lists cached before it
  // may no longer match the bundles. Destroyed builds an equal delegate to recognise this one.
  Launcher::updateCompleteCb = {this, &ResourceManager::ReloadAssetDependencyList};
  InitPathMaps();
}

// Fills the table that BundleTypeOf reads. Atlas becomes UI and WeaponAI becomes Character, while
// a type that is not listed, such as Effect, stands for itself.
void ResourceManager::InitPathMaps() {
  using enum ResourceType;
  for (const ResourceType type : {UI, Atlas, UITexture, UIEquipment, StoreyMap}) resTypeToBundleType_[type] = UI;
  for (const ResourceType type : {Character, Equipment, WeaponAI, Reward, TreasureBox, Animation}) {
    resTypeToBundleType_[type] = Character;
  }
}

// The two steps are started together, so neither may rely on the other having finished. The error
// value is ignored, and the caller is told only that both have ended.
void ResourceManager::Init(Delegate<void()> done) {
  const auto loadScripts = [](Done stepDone) { LuaManager::Find()->Init([stepDone] { stepDone({}); }); };
  const std::vector<Async::Function> steps = {{this, &ResourceManager::CreateManagersObject}, loadScripts};
  Async::Parallel(steps, [done](const Value&) { SafeCall(done); }, kParallelLoads);
}

void ResourceManager::CreateManagersObject(Done done) {
  const auto create = [this, done](Ref<SceneObject> source) {
    // A missing template still reports completion without an error, so start-up goes on without
    // the object.
    if (!source) return done({});

    const Ref<SceneObject> managers = Instantiate(source);
    managers->KeepAcrossLoads();
    // The instance lives across scenes, so the record behind it must too. Without the mark,
    // unloading a scene would dispose the record along with the others that are not preloaded.
    if (const ResourcePtr resource = Resource::Find(kManagers)) resource->MarkAsDontDestroy();
    managers->SetName(kManagers);
    Platform::IsIOS() ? AddIOSPostEffectOptions(managers, done) : done({});
  };
  LoadCommon(kManagers, Guarded(this, create));
}

// Runs on iOS only, after the managers object exists, because the options become its child. A
// template without a PostEffectSetting is discarded, and done is called either way.
void ResourceManager::AddIOSPostEffectOptions(Ref<SceneObject> managers, Done done) {
  LoadCommon("PostEffectOptionsIOS", [managers, done](Ref<SceneObject> source) {
    const Ref<SceneObject> options = source ? Instantiate(source) : nullptr;
    if (const Ref<PostEffectSetting> setting = options ? options->GetComponent<PostEffectSetting>() : nullptr) {
      options->GetTransform().SetParent(managers->GetTransform());
      setting->OverrideGlobalSetting();
    } else {
      Destroy(options);
    }
    done({});
  });
}

// This and the record loaders below differ only in the type they pass on. They bypass the template
// maps, so the caller always gets the record back, unless the name is empty.
ResourcePtr ResourceManager::PreloadUI(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::UI, std::move(loaded));
}

ResourcePtr ResourceManager::LoadEffect(const std::string& resName, ResourceCallback loaded) {
  // Returns before LoadResource, which would log an error for an empty name and call back with
  // null.
  return resName.empty() ? nullptr : LoadResource(resName, ResourceType::Effect, std::move(loaded));
}

ResourcePtr ResourceManager::LoadCharacter(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::Character, std::move(loaded));
}

ResourcePtr ResourceManager::LoadEquipment(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::Equipment, std::move(loaded));
}

ResourcePtr ResourceManager::LoadWeaponAI(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::WeaponAI, std::move(loaded));
}

ResourcePtr ResourceManager::LoadReward(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::Reward, std::move(loaded));
}

ResourcePtr ResourceManager::LoadTreasureBox(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::TreasureBox, std::move(loaded));
}

ResourcePtr ResourceManager::LoadAnimation(const std::string& resName, ResourceCallback loaded) {
  return LoadResource(resName, ResourceType::Animation, std::move(loaded));
}

ResourcePtr ResourceManager::LoadScene(const std::string& name, ResourceCallback loaded) {
  return LoadResource(name, ResourceType::Scene, std::move(loaded));
}

// The common path of the template loaders. A hit calls back before returning and gives null, as no
// record was requested; a miss returns the record and fills the map when the load ends.
ResourcePtr ResourceManager::LoadCached(Templates& cache, const std::string& name, ResourceType type,
                                        ObjectCallback loaded) {
  if (const auto cached = cache.find(name); cached != cache.end()) {
    SafeCall(std::move(loaded), cached->second);
    return nullptr;
  }

  // The map is captured by reference and belongs to this manager, which is why the callback is
  // tied to the manager through Guarded.
  const auto keep = [&cache, type, loaded](ResourcePtr resource) {
    // LoadResource passes a null record for an empty name. Nothing is stored for it.
    if (!resource) return SafeCall(loaded, nullptr);
    // These two caches outlive every scene, so nothing that their templates use may be destroyed with one.
    if (type == ResourceType::Effect || type == ResourceType::Reward) resource->MarkAsGlobal();
    // Several requests for one name can be waiting on the same load. The first callback inserts
    // the template, and the later ones find that entry and pass on the same one. A failed load
    // stores a null template, so the next request gets null at once instead of a new load.
    const auto entry = cache.try_emplace(resource->resName(), resource->Template()).first;
    SafeCall(loaded, entry->second);
  };
  return LoadResource(name, type, Guarded(this, keep));
}

ResourcePtr ResourceManager::LoadAtlas(const std::string& resName, ObjectCallback loaded) {
  return LoadCached(atlasDatabase_, resName, ResourceType::Atlas, std::move(loaded));
}

ResourcePtr ResourceManager::LoadUITexture(const std::string& resName, ObjectCallback loaded) {
  return LoadCached(uiTextureDatabase_, resName, ResourceType::UITexture, std::move(loaded));
}

ResourcePtr ResourceManager::LoadCharacter(const std::string& resName, ObjectCallback loaded) {
  return LoadCached(characterDatabase_, resName, ResourceType::Character, std::move(loaded));
}

ResourcePtr ResourceManager::LoadCommon(const std::string& resName, ObjectCallback loaded) {
  return LoadCached(commonDatabase_, resName, ResourceType::Common, std::move(loaded));
}

ResourcePtr ResourceManager::LoadReward(const std::string& resName, ObjectCallback loaded) {
  return LoadCached(rewardDatabase_, resName, ResourceType::Reward, std::move(loaded));
}

ResourcePtr ResourceManager::LoadEffect(const std::string& fxName, ObjectCallback onLoaded) {
  // Every hit asks for its effects, and a cached one must cost no allocation.
  if (fxDatabase_.contains(fxName)) return LoadCached(fxDatabase_, fxName, ResourceType::Effect, std::move(onLoaded));

  // One sample gathers all effects and the other this effect alone. Both are stopped before the
  // caller's callback, so its work is not counted.
  PerformanceProfiler allEffects("Mgr.LoadEffect"), thisEffect("Mgr.LoadEffect." + fxName);
  return LoadCached(fxDatabase_, fxName, ResourceType::Effect, [=](Ref<SceneObject> source) mutable {
    allEffects.Stop();
    thisEffect.Stop();
    SafeCall(onLoaded, source);
  });
}

ResourcePtr ResourceManager::LoadUI(const std::string& resName, ObjectCallback loadedObject) {
  PerformanceProfiler sample("Mgr.LoadUI");
  return LoadResource(resName, ResourceType::UI, [sample, loadedObject](ResourcePtr resource) mutable {
    sample.Stop();
    // InstanceOf is evaluated as an argument, before SafeCall can look at the callback, so the
    // instance is made even when nobody takes it.
    SafeCall(loadedObject, InstanceOf(resource));
  });
}

ResourcePtr ResourceManager::LoadLauncher(const std::string& resName, ObjectCallback loadedObject) {
  return LoadUI(resName, std::move(loadedObject));
}

ResourcePtr ResourceManager::LoadInstance(const std::string& name, ResourceType type, ObjectCallback loaded) {
  return LoadResource(name, type, [loaded](ResourcePtr resource) {
    // The callback is tested first, so no instance is made that nobody would own if the requester
    // has gone in the meantime.
    if (loaded && !loaded.IsExpired()) loaded(InstanceOf(resource));
  });
}

ResourcePtr ResourceManager::LoadUIEquipment(const std::string& resName, ObjectCallback loaded) {
  return LoadInstance(resName, ResourceType::UIEquipment, std::move(loaded));
}

ResourcePtr ResourceManager::LoadStoreyMap(const std::string& resName, ObjectCallback loaded) {
  return LoadInstance(resName, ResourceType::StoreyMap, std::move(loaded));
}

// Measures loading and setting up separately; the second sample includes the time spent in func.
// After a failed load func is still called, with null.
void ResourceManager::CreateCharacter(int playerID, int heroSlotIndex, const std::string& prefabName, bool autoLoadAI,
                                      ObjectCallback func) {
  PerformanceProfiler loading("Mgr.LoadChar");
  LoadResource(prefabName, ResourceType::Character, [=](ResourcePtr resource) mutable {
    loading.Stop();
    PerformanceProfiler settingUp("Mgr.AfterLoadChar");
    const Ref<SceneObject> hero = InstanceOf(resource);
    if (hero) {
      SetUpHero(*hero, playerID, heroSlotIndex, autoLoadAI);
    } else {
      Log::Error("[Resource] Cannot create a character for player {0}: no template '{1}'", playerID, prefabName);
    }
    SafeCall(func, hero);
    settingUp.Stop();
  });
}

void ResourceManager::CreateRuntimeAtlas(const std::string& atlasName, const std::string& rawAtlasName,
                                         const std::string& shaderPath, ObjectCallback loaded) {
  // Answers at once for an atlas that is already built, without requesting the raw one.
  if (runtimeAtlases_.contains(atlasName)) return SafeCall(loaded, runtimeAtlases_[atlasName]);

  const auto build = [this, atlasName, shaderPath, loaded](Ref<SceneObject> rawTemplate) {
    // Two requests for one atlasName can both pass the check above while the raw atlas loads. The
    // first callback builds the object, and the second must find it here, or it would overwrite
    // the entry and leave the first object out of reach of ClearRuntimeAtlases.
    const bool builtMeanwhile = runtimeAtlases_.contains(atlasName);
    SafeCall(loaded,
             builtMeanwhile ? runtimeAtlases_[atlasName] : BuildRuntimeAtlas(atlasName, rawTemplate, shaderPath));
  };
  LoadAtlas(rawAtlasName, Guarded(this, build));
}

Ref<SceneObject> ResourceManager::BuildRuntimeAtlas(const std::string& atlasName, Ref<SceneObject> rawTemplate,
                                                    const std::string& shaderPath) {
  const Ref<Atlas> raw = rawTemplate ? rawTemplate->GetComponent<Atlas>() : nullptr;
  // Leaves before the map is touched, so a failure makes no entry here. The raw template's own
  // null stays in the atlas cache, though, until the scene is cleared.
  if (!raw) return nullptr;

  const Ref<SceneObject> object = runtimeAtlases_[atlasName] = SceneObject::Create(atlasName);
  RoomStatic::AttachToScene(object, "RuntimeAtlases");
  // The shader is replaced on a clone, because setting it on the raw atlas's material would change
  // how the raw atlas itself draws.
  const AssetRef<Material> material = raw->GetMaterial() ? raw->GetMaterial()->Clone() : MakeAsset<Material>();
  material->shader = Shader::Find(shaderPath);

  const Ref<Atlas> atlas = object->AddComponent<Atlas>();
  atlas->SetMaterial(material);
  atlas->SetSprites(raw->GetSprites());
  atlas->SetPixelSize(raw->GetPixelSize());
  atlas->SetReplacement(raw->GetReplacement());
  return object;
}

void ResourceManager::ClearRuntimeAtlases() {
  for (const auto& [name, object] : runtimeAtlases_) Destroy(object);
  // The entries must go together with the objects, or CreateRuntimeAtlas would hand out destroyed
  // ones.
  runtimeAtlases_.clear();
}

// Lets go of the scene's cached templates before the record unloads the scene and its resources.
// With a null record only the caches are emptied.
void ResourceManager::ClearScene(ResourcePtr res) {
  characterDatabase_.clear();
  atlasDatabase_.clear();
  uiTextureDatabase_.clear();
  ClearRuntimeAtlases();
  if (res) res->UnloadScene();

  Log::Info("[Resource] Max job count: {0}, scene: {1}", CoroutineRunner.maxJobCnt(), res ? res->resName() : "<NULL>");
  // The maximum is logged first and then reset, so each figure covers the time since the previous
  // clearing.
  CoroutineRunner.ResetMaxJobCnt();
}

void ResourceManager::PreloadGlobalResources(Delegate<void()> onCompleted) {
  const std::vector<Async::Function> steps = {{this, &ResourceManager::_PreloadRewards},
                                              {this, &ResourceManager::_PreloadStatusEffectFXs}};
  Async::Parallel(steps, [onCompleted](const Value&) { SafeCall(onCompleted); }, kParallelLoads);
}

void ResourceManager::_PreloadRewards(Done done) {
  const auto load = [this](const GameGlobalSettings::RewardPreloadInfo& info, Done loaded) {
    // The count only decides whether to load: 5 loads the template once, as 1 does, and 0 skips
    // it. A skipped entry must still report completion, or the whole preload would never finish.
    if (info.preloadCount <= 0 || info.prefabName.empty()) return loaded({});
    LoadReward(info.prefabName, [loaded](Ref<SceneObject>) { loaded({}); });
  };
  Async::Parallel(GameGlobalSettings::Instance->rewardOptions.preloadInfos, Guarded(this, load), done, kParallelLoads);
}

void ResourceManager::_PreloadStatusEffectFXs(Done done) {
  // The set merges both collections, so an effect named in each is requested once.
  std::set<std::string> names;
  FXPreloadHelper::CollectGloabalPreloadFXInfos(names);
  FXPreloadHelper::CollectStatusEffectsFXInfos(names);
  const auto load = [this](const std::string& name, Done loaded) {
    if (name.empty()) return loaded({});
    // The parameter type selects the template form of LoadEffect, which fills the effect cache and
    // marks the record as global.
    LoadEffect(name, [loaded](Ref<SceneObject>) { loaded({}); });
  };
  Async::Parallel(names, Guarded(this, load), done, kParallelLoads);
}

// Both parameters are taken by value, since the coroutine is suspended between frames and a
// reference could outlive the caller's argument.
Task<> ResourceManager::LoadAppInfosCo(std::string fpath, Delegate<void(const std::string&)> func) {
  UrlLoader loader(std::move(fpath));
  while (!loader.IsDone()) co_await NextFrame();
  SafeCall(func, loader.Error().empty() ? loader.Text() : "");
}

void ResourceManager::Destroyed() {
  const Delegate<void()> ownCallback(this, &ResourceManager::ReloadAssetDependencyList);
  // Clears the hook only while it is still this manager's own, so a callback that was installed
  // later by someone else stays in place.
  if (Launcher::updateCompleteCb == ownCallback) Launcher::updateCompleteCb = nullptr;
  ResourceManagerBase::Destroyed();
}

}  // namespace quillmoor
