#pragma once

#include <unordered_map>

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

/// Reuses the instances of templates. A despawned instance is an inactive child of the pool, not a destroyed object,
/// and its next life resets no field: components do that in `OnSpawned` and `OnDespawned`.
class SpawnPool : public Component {
 public:
  /// Among the pools that have been created and not destroyed; the newest of that name.
  static Ref<SpawnPool> Find(std::string_view poolName);
  /// Adds a pool to `host`, or to a new root object named after it.
  static Ref<SpawnPool> Create(std::string poolName, Ref<SceneObject> host = nullptr);

  /// Makes instances until the template has `count`, spawned ones included. The new ones lie despawned.
  void Preload(Ref<SceneObject> source, int count);

  /// An active instance at a world pose, under `parent` or else under the pool. Its name is unique.
  Ref<SceneObject> Spawn(Ref<SceneObject> source, Vector3 position = {}, Quaternion rotation = {},
                         Ref<Transform> parent = nullptr);

  /// Logs an error for an object that is not a spawned instance of this pool.
  void Despawn(Ref<SceneObject> instance);
  void DespawnAll();

  bool IsSpawned(Ref<SceneObject> instance) const;
  /// The spawned instances, in the order in which they were made.
  std::vector<Ref<SceneObject>> GetSpawned() const;
  /// How many living instances the template has, spawned or not.
  int CountOf(Ref<SceneObject> source) const;

  void Created() override;
  void Destroyed() override;

  std::string poolName;

 private:
  struct Instance {
    Ref<SceneObject> source;
    bool spawned;
  };

  struct Stock {
    AssetRef<SceneObject> source;
    std::vector<Ref<SceneObject>> idle;
  };

  Ref<SceneObject> Make(Ref<SceneObject> source, Vector3 position, Quaternion rotation, Ref<Transform> parent);
  Ref<SceneObject> TakeIdle(Ref<SceneObject> source);
  void Shelve(Ref<SceneObject> instance, Ref<SceneObject> source);

  std::unordered_map<Ref<SceneObject>, Instance> instances_;
  std::unordered_map<Ref<SceneObject>, Stock> stocks_;
  int serial_ = 0;
};

}  // namespace engine
