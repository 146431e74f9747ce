#pragma once

#include <vector>

#include "characters/npc/i_monster.hpp"
#include "engine/scene/scene_object.hpp"

namespace quillmoor {

/// What monsters and monster players have in common for one life: where they came from, the rewards that they carry,
/// and the effects that they wear.
class MonsterLife : public Tracked {
 public:
  void Begin(Ref<MonsterSpawner> from, std::shared_ptr<MonsterSpawnInfo> info);
  bool IsBoss() const;

  /// Plays the kind's effects on `body`; those that are grounded and name no bone go on `ground`, if there is one.
  void PlayBaseFXs(const MonsterData& data, SceneObject& body, Ref<SceneObject> ground);
  void ShowBaseFXs(bool shown) const;
  void ForgetBaseFXs();

  /// Once in a life.
  void RequestReward(Vector3 position);
  /// Tells the spawner, and then everyone.
  void ReportDeath(IMonster& monster, Ref<FightableCharacter> killer) const;

  Ref<MonsterSpawner> spawner;
  std::shared_ptr<MonsterSpawnInfo> spawnInfo;

 private:
  bool rewardRequested_ = false;
  std::vector<Ref<SceneObject>> baseFXInstances_;
};

}  // namespace quillmoor
