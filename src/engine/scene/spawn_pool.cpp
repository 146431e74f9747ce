/*
 * Hands out instances of template objects and takes them back for later use. One map records the
 * source of each instance and whether it is spawned, the other holds the idle instances by source.
 * Spawn takes an idle instance or makes one, marks it, activates it and then calls its hooks;
 * Despawn unmarks it, calls the hooks and shelves it. Instances can be destroyed without the pool
 * being told, so references are tested before use.
 */
#include "engine/scene/spawn_pool.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/types/describe.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/instantiate.hpp"

namespace engine {
namespace {

std::vector<Ref<SpawnPool>>& Pools() {
  static auto& pools = *new std::vector<Ref<SpawnPool>>;
  return pools;
}

// Gathers the components before the first call, so hooks may change the tree. Inactive parts are
// skipped, which is why Spawn activates before announcing and Despawn announces before it shelves.
void Announce(Ref<SceneObject> instance, void (Component::*hook)()) {
  if (!instance) return;
  ComponentSnapshot components;
  components.AddTree(*instance, Inactive::Skip);
  components.ForEach([hook](Component& component) { (component.*hook)(); });
}

}  // namespace

ENGINE_TYPE(SpawnPool, Component) { type.Field("poolName", &SpawnPool::poolName); }

Ref<SpawnPool> SpawnPool::Find(std::string_view poolName) {
  // Created appends, so going backwards meets the newest pool first.
  const auto found = std::ranges::find(Pools() | std::views::reverse, poolName, &SpawnPool::poolName);
  return found != Pools().rend() ? *found : nullptr;
}

Ref<SpawnPool> SpawnPool::Create(std::string poolName, Ref<SceneObject> host) {
  if (!host) host = SceneObject::Create(poolName + "Pool");
  const auto pool = host->AddComponent<SpawnPool>();
  pool->poolName = std::move(poolName);
  return pool;
}

void SpawnPool::Created() { Pools().emplace_back(this); }

void SpawnPool::Destroyed() { std::erase(Pools(), this); }

void SpawnPool::Preload(Ref<SceneObject> source, int count) {
  // The number of attempts is settled at the start: with 3 living instances and a count of 5, two
  // are made. A failed Make is thus not tried again without end, and Shelve ignores its null.
  for (int missing = count - CountOf(source); missing > 0; --missing) {
    Shelve(Make(source, GetTransform().GetPosition(), {}, GetTransform()), source);
  }
}

Ref<SceneObject> SpawnPool::Spawn(Ref<SceneObject> source, Vector3 position, Quaternion rotation,
                                  Ref<Transform> parent) {
  if (!parent) parent = GetTransform();
  Ref<SceneObject> instance = TakeIdle(source);
  if (instance) {
    // The parent comes first, because SetPose converts the world pose into one relative to the
    // parent of that moment.
    instance->GetTransform().SetParent(parent, Keep::LocalPose);
    instance->GetTransform().SetPose(position, rotation);
  } else {
    instance = Make(source, position, rotation, parent);
  }
  if (!instance) return nullptr;

  // Marked before activation and the hooks, so that code run by them can already despawn the
  // instance.
  instances_.at(instance).spawned = true;
  instance->SetActive(true);
  Announce(instance, &Component::OnSpawned);
  return instance;
}

void SpawnPool::Despawn(Ref<SceneObject> instance) {
  if (!IsSpawned(instance)) {
    return Log::Error("The pool {0} has not spawned {1}", poolName,
                      instance ? instance->GetName() : "a missing object");
  }
  Instance& record = instances_.at(instance);
  // Cleared before the hooks, so a Despawn from within OnDespawned is refused and the instance is
  // not shelved twice. The source is copied because a hook may lead to Make, which can erase the
  // record of a destroyed instance.
  record.spawned = false;
  const Ref<SceneObject> source = record.source;
  Announce(instance, &Component::OnDespawned);
  Shelve(instance, source);
}

void SpawnPool::DespawnAll() {
  // Works on a copy of the list, since hooks may despawn others, hence the second test. What hooks
  // spawn meanwhile stays spawned.
  for (const Ref<SceneObject>& instance : GetSpawned()) {
    if (IsSpawned(instance)) Despawn(instance);
  }
}

bool SpawnPool::IsSpawned(Ref<SceneObject> instance) const {
  const auto found = instances_.find(instance);
  return instance && found != instances_.end() && found->second.spawned;
}

std::vector<Ref<SceneObject>> SpawnPool::GetSpawned() const {
  std::vector<Ref<SceneObject>> spawned;
  for (const auto& [instance, record] : instances_) {
    if (instance && record.spawned) spawned.push_back(instance);
  }
  std::ranges::sort(spawned, {}, &Ref<SceneObject>::Id);
  return spawned;
}

int SpawnPool::CountOf(Ref<SceneObject> source) const {
  return static_cast<int>(std::ranges::count_if(
      instances_, [&](const auto& entry) { return entry.first && entry.second.source == source; }));
}

Ref<SceneObject> SpawnPool::Make(Ref<SceneObject> source, Vector3 position, Quaternion rotation,
                                 Ref<Transform> parent) {
  const Ref<SceneObject> instance = Instantiate(source, position, rotation, parent);
  if (!instance) return nullptr;
  // The serial number is shared by all templates of the pool: if the first instance is a Rock and
  // the second a Tree, they become Rock001 and Tree002.
  instance->SetName(Format("{0}{1:D3}", instance->GetName(), ++serial_));

  // Instances that were destroyed instead of despawned are forgotten here, where the pool grows anyway.
  std::erase_if(instances_, [](const auto& entry) { return !entry.first; });
  instances_.emplace(instance, Instance{source, false});
  stocks_[source].source = source;
  return instance;
}

Ref<SceneObject> SpawnPool::TakeIdle(Ref<SceneObject> source) {
  const auto stock = stocks_.find(source);
  if (stock == stocks_.end()) return nullptr;
  Ref<SceneObject> instance;
  // The pop comes after the assignment and before the next test, so the instance taken leaves the
  // stock as well, along with destroyed ones found on the way.
  for (auto& idle = stock->second.idle; !instance && !idle.empty(); idle.pop_back()) instance = idle.back();
  return instance;
}

void SpawnPool::Shelve(Ref<SceneObject> instance, Ref<SceneObject> source) {
  if (instance) instance->SetActive(false);
  // Tested again because deactivation can run code that destroys the instance.
  if (!instance) return;
  instance->GetTransform().SetParent(GetTransform(), Keep::LocalPose);
  stocks_[source].idle.push_back(instance);
}

}  // namespace engine
