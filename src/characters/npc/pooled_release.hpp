#pragma once

#include "engine/scene/spawn_pool.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Despawns the object if the pool of that name has spawned it, and says whether it did.
inline bool ReturnToPool(std::string_view poolName, SceneObject& object) {
  const Ref<SpawnPool> pool = SpawnPool::Find(poolName);
  if (!pool || !pool->IsSpawned(object)) return false;
  pool->Despawn(object);
  return true;
}

}  // namespace quillmoor
