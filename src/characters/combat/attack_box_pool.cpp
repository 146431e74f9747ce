/*
 * Lends out attack boxes from one spawn pool that Init stores and Uninit empties and drops.
 * Between those calls the spawn functions take a cube or a sphere from it; outside them they
 * return null and returning a box does nothing. Init with a pool needs the global settings to
 * exist, as the templates come from there.
 */
#include "characters/combat/attack_box_pool.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_layer.hpp"

namespace quillmoor::AttackBoxPool {
namespace {

Ref<SpawnPool> roomPool;

const GameGlobalSettings::CharacterOptions& Options() { return GameGlobalSettings::Instance->characterOptions; }

/// False when there is no template.
bool Preload(Ref<SceneObject> source) {
  if (source) roomPool->Preload(source, PRELOAD_COUNT);
  return source != nullptr;
}

Ref<SceneObject> Spawn(Ref<SceneObject> source) {
  if (!source) return nullptr;
  const Ref<SceneObject> box = roomPool->Spawn(source);
  // It may still have the scale that made up for the size of its last attacker.
  if (box) box->GetTransform().SetLocalScale(source->GetTransform().GetLocalScale());
  return box;
}

}  // namespace

void Init(Ref<SpawnPool> pool) {
  // Stored before the preloading below, which works on roomPool.
  roomPool = pool;
  if (!pool) return;
  if (!Preload(Options().attackBoxCube)) Log::Error("Failed to create attack box cube pool");
  if (!Preload(Options().attackBoxSphere)) Log::Error("Failed to create attack box sphere pool");
}

void Uninit() {
  if (roomPool) roomPool->DespawnAll();
  roomPool = nullptr;
}

Ref<SceneObject> SpawnAttackBoxCube() { return roomPool ? Spawn(Options().attackBoxCube) : nullptr; }

Ref<SceneObject> SpawnAttackBoxSphere() { return roomPool ? Spawn(Options().attackBoxSphere) : nullptr; }

void UnspawnAttackBox(Ref<SceneObject> box) {
  // A box that this pool doesn't count as spawned, such as one already returned, is ignored.
  if (roomPool && roomPool->IsSpawned(box)) roomPool->Despawn(box);
}

}  // namespace quillmoor::AttackBoxPool

namespace quillmoor::AttackBoxLayerToLayer {

int Get(AttackBoxLayer layer) {
  // Every value other than AttackBoxGPE maps to the plain AttackBox layer.
  return layer == AttackBoxLayer::AttackBoxGPE ? GameLayer::ID::AttackBoxGPE() : GameLayer::ID::AttackBox();
}

}  // namespace quillmoor::AttackBoxLayerToLayer
