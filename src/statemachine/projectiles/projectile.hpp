#pragma once

#include <set>
#include <string>

#include "characters/entity/gameplay_object.hpp"

namespace quillmoor {

/// What a projectile's states act on. Projectiles are plain copies of a template: neither pooled nor replicated, since
/// every client launches those of the states that its own characters run.
class Projectile : public GameplayObject {
 public:
  /// Adds every effect that this projectile, and those that it launches, can play.
  void CollectPreloadFXInfos(std::set<std::string>& names) const;

  void OnDespawned() override { ClearStateGlobalAction(); }
  void Destroyed() override;

 private:
  void CollectPreloadFXInfos(std::set<std::string>& names, std::set<const Projectile*>& visited) const;
};

}  // namespace quillmoor
