/*
 * Gathers the names of the effects a projectile can play, by walking the states of its machine and
 * following their batches to the projectiles these launch. The public collector starts an empty
 * visited set, and the private one hands that set down the recursion.
 */
#include "statemachine/projectiles/projectile.hpp"

#include "engine/core/types/describe.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "statemachine/projectiles/projectile_attack_states.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(Projectile, GameplayObject) {}

void Projectile::CollectPreloadFXInfos(FXNames& names) const {
  std::set<const Projectile*> visited;
  CollectPreloadFXInfos(names, visited);
}

void Projectile::CollectPreloadFXInfos(FXNames& names, std::set<const Projectile*>& visited) const {
  const auto fsm = GetComponent<AIBehaviors>();
  // A template without a machine adds nothing, and with A launching B and B launching A the failed
  // insert ends the walk after one pass over each.
  if (!fsm || !visited.insert(this).second) return;  // Templates may launch each other.

  for (const Ref<BaseState>& state : fsm->GetAllStates()) {
    if (const auto base = Cast<ProjectileBaseState>(state)) FXPreloadHelper::PreloadBaseFXs(names, base->projectileFXs);
    const auto attack = Cast<ProjectileState>(state);
    if (!attack) continue;
    for (const BatchProjectileInfo& batch : attack->batchProjectiles) {
      const auto launched = batch.projectile ? batch.projectile->GetComponent<Projectile>() : nullptr;
      if (launched) launched->CollectPreloadFXInfos(names, visited);
    }
    for (const AttackInfo& info : attack->attackInfos) {
      FXPreloadHelper::PreloadHitOnFXs(names, info.hitOnEffectProvider);
    }
  }
}

void Projectile::Destroyed() {
  ClearStateGlobalAction();
  GameplayObject::Destroyed();
}

}  // namespace quillmoor
