/*
 * Decides whether a hit's projectile passes: with 3 and 5 listed, 5 passes `Contain` and 7 passes
 * `NotContain`.
 */
#include "statuseffects/battle_events.hpp"

#include "foundation/collections/list_util.hpp"

namespace quillmoor {

bool AcceptsProjectile(const std::vector<int>& projectileIDs, ProjectileIDCheckMode mode, int projectileID) {
  return projectileIDs.empty() ||
         CommonExtern::ContainsElement(projectileIDs, projectileID) == (mode == ProjectileIDCheckMode::Contain);
}

}  // namespace quillmoor
