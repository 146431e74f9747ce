/*
 * Takes a request from Play to its end. It waits in pending_ under a ticket while the template
 * loads, then OnTemplateLoaded makes the instance, places it, lists it with its owner and runs the
 * callback. Update moves the instances that follow a root and drops the entries that are done. An
 * instance that has stopped following must still come off its owner's list, so owned_ is kept
 * apart from fxPlayContexts_, and Forget clears both.
 */
#include "render/effects/fx_manager.hpp"

#include <algorithm>

#include "content/resources/resource_manager.hpp"
#include "content/resources/resource_owner.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

/// None while effects are not pooled, and outside a room.
Ref<SpawnPool> FindPool() { return GameSettings::fxUsePool ? SpawnPool::Find(PoolKey::FX) : nullptr; }

}  // namespace

FXManager::FXManager() { ObjectPool<FXInfo>::Warmup(DEFAULT_POOL_SIZE); }

void FXManager::Play(FXRequest fxInfo, Callback callback) { Play(std::move(fxInfo), nullptr, std::move(callback)); }

void FXManager::Play(FXRequest fxInfo, Ref<Transform> attachRoot, Callback callback) {
  const Ref<ResourceManager> loader = ResourceManager::Instance();
  if (!GameSettings::playFX || !fxInfo->IsValid() || !loader) return;

  const FXInfo& info = *fxInfo;
  const std::uint64_t ticket = ++lastTicket_;
  // The entry is listed before the load starts, since a template that is already there answers
  // inside LoadEffect. Moving the request leaves info valid: the record stays where it is and only
  // its ownership passes on.
  pending_.push_back({ticket, loader, std::move(fxInfo), info.GetOwner(), attachRoot, std::move(callback)});
  loader->LoadEffect(info.name, [this, ticket](Ref<SceneObject> source) { OnTemplateLoaded(ticket, source); });
}

void FXManager::OnTemplateLoaded(std::uint64_t ticket, Ref<SceneObject> source) {
  const auto found = std::ranges::find(pending_, ticket, &PendingPlay::ticket);
  if (found == pending_.end()) return;
  // Taken out of the list first, because the callback below may play another effect and change
  // pending_. Without a template the record goes back to the pool here and the callback is not
  // run.
  PendingPlay play = std::move(*found);
  pending_.erase(found);
  if (!source) return;

  const Ref<SceneObject> instance = MakeInstance(*source);
  if (!instance) return;
  SetupFX(*instance, std::move(play.info), play.attachRoot);

  if (play.owner.Id() != 0) owned_.push_back({instance, play.owner});
  // An Id other than 0 with a dead reference means that there was an owner at the time of Play and
  // it has gone since.
  const bool ownerWentMeanwhile = play.owner.Id() != 0 && !play.owner;
  if (play.owner) play.owner->AddFX(instance);
  if (play.callback) play.callback(instance);

  // The owner could not take this instance with it, and a looping effect would stay for good.
  if (ownerWentMeanwhile && IsOwnedBy(instance, play.owner)) Stop(instance);
}

Ref<SceneObject> FXManager::MakeInstance(SceneObject& source) {
  const Ref<SpawnPool> pool = FindPool();
  if (!pool) return Instantiate(Ref(&source));

  const Transform& rest = source.GetTransform();
  const Ref<SceneObject> instance = pool->Spawn(source, rest.GetLocalPosition(), rest.GetLocalRotation());
  // Its last life may have been ended by the pool instead of by Stop.
  if (instance) Forget(instance);
  return instance;
}

void FXManager::SetupFX(SceneObject& instance, FXRequest info, Ref<Transform> attachRoot) {
  Transform& transform = instance.GetTransform();
  const Vector3 scale = info->scale;
  if (info->root) {
    // A rooted effect gets its position and rotation from the next Update.
    fxPlayContexts_.push_back({instance, std::move(info)});
  } else {
    transform.SetPose(info->position, Quaternion::Euler(info->rotation));
  }

  if (attachRoot) {
    transform.SetParent(attachRoot);
  } else {
    RoomStatic::AttachToScene(instance);
  }
  if (UtilEx::IsValidScale(scale)) transform.SetLocalScale(scale);
}

void FXManager::Stop(Ref<SceneObject> fxInstance) {
  if (!fxInstance) return;
  Forget(fxInstance);

  const Ref<SpawnPool> pool = FindPool();
  // Covers instances made while effects were not pooled or no pool was there.
  if (!pool || !pool->IsSpawned(fxInstance)) return Destroy(fxInstance);
  if (fxInstance->IsActiveSelf()) pool->Despawn(fxInstance);
}

// Asked after the callback, which may have stopped the instance itself; Forget has then removed
// the entry, and it is not stopped twice.
bool FXManager::IsOwnedBy(Ref<SceneObject> instance, Ref<ResourceOwner> owner) const {
  return std::ranges::any_of(owned_, [&](const OwnedFX& fx) { return fx.instance == instance && fx.owner == owner; });
}

void FXManager::Forget(Ref<SceneObject> instance) {
  const auto context = std::ranges::find(fxPlayContexts_, instance, &FXPlayContext::instance);
  // Only blanked here; the next Update erases the entry, and the record returns to the pool with
  // it.
  if (context != fxPlayContexts_.end()) context->instance = nullptr;

  const auto owned = std::ranges::find(owned_, instance, &OwnedFX::instance);
  if (owned == owned_.end()) return;
  if (owned->owner) owned->owner->RemoveFX(instance);
  owned_.erase(owned);
}

Ref<FXInfo> FXManager::GetFxPlayFXInfo(Ref<SceneObject> fxInstance) const {
  const auto context = std::ranges::find(fxPlayContexts_, fxInstance, &FXPlayContext::instance);
  // Blanked entries also match a null instance, hence the test of the argument.
  return fxInstance && context != fxPlayContexts_.end() ? context->info.Keep() : nullptr;
}

void FXManager::Update() {
  // Moving a transform runs no game code, so the list cannot change under this walk.
  std::erase_if(fxPlayContexts_, [](const FXPlayContext& context) {
    // The validity test must come first, as the record's Update reads the root without a check of
    // its own.
    return !context.IsValid() || !context.info->Update(context.instance->GetTransform());
  });
  std::erase_if(owned_, [](const OwnedFX& fx) { return !fx.instance || !fx.owner; });
  // A resource manager that has gone, as at a restart, answers no more.
  std::erase_if(pending_, [](const PendingPlay& play) { return !play.loader; });
}

}  // namespace quillmoor
