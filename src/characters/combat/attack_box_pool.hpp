#pragma once

#include "engine/core/ref.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"

namespace engine {
class SceneObject;
class SpawnPool;
}  // namespace engine

/// The attack boxes of the current battle room, made from the two templates of the global character options.
namespace quillmoor::AttackBoxPool {

inline constexpr int PRELOAD_COUNT = 10;

void Init(Ref<SpawnPool> pool);
/// Takes every box back and forgets the pool.
void Uninit();

/// None without a pool or a template.
Ref<SceneObject> SpawnAttackBoxCube();
Ref<SceneObject> SpawnAttackBoxSphere();
void UnspawnAttackBox(Ref<SceneObject> box);

}  // namespace quillmoor::AttackBoxPool

namespace quillmoor::AttackBoxLayerToLayer {

/// The physics layer that is named like the member; -1 when the package has none.
int Get(AttackBoxLayer layer);

}  // namespace quillmoor::AttackBoxLayerToLayer
