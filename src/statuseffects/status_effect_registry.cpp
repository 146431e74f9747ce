/*
 * Maps effect names to the templates that define them. On creation, StatusEffects makes its object
 * outlast scene loads, publishes itself as `Instance` and walks `effectPrefabs`. From each
 * template that carries a StatusEffectManager it enters the names of the effects listed there,
 * skipping empty slots.
 */
#include "statuseffects/status_effect_registry.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

ENGINE_TYPE(StatusEffectManager, Component) {
  type.Field("statusEffectsGameObject", &StatusEffectManager::statusEffectsGameObject)
      .Field("statusEffects", &StatusEffectManager::statusEffects);
}

ENGINE_TYPE(StatusEffects, Component) { type.Field("effectPrefabs", &StatusEffects::effectPrefabs); }

Ref<StatusEffect> StatusEffectManager::GetStatusEffectByName(std::string_view name) const {
  for (const Ref<StatusEffect>& effect : statusEffects) {
    // The first match wins, and an empty slot is passed over.
    if (effect && effect->name == name) return effect;
  }
  return nullptr;
}

void StatusEffects::Created() {
  GetObject().KeepAcrossLoads();
  Instance = this;
  Build();
}

void StatusEffects::Build() {
  // The map is not cleared first, so a second run adds only new names and logs each known one as a
  // duplicate.
  for (const AssetRef<SceneObject>& prefab : effectPrefabs) {
    if (prefab) Build(*prefab);
  }
}

void StatusEffects::Build(SceneObject& prefab) {
  const auto manager = prefab.GetComponent<StatusEffectManager>();
  if (!manager) return;
  for (const Ref<StatusEffect>& effect : manager->statusEffects) {
    if (effect) AddEffect(*effect, prefab);
  }
}

void StatusEffects::AddEffect(const StatusEffect& effect, SceneObject& prefab) {
  if (!effectNameToPrefab_.try_emplace(effect.name, &prefab).second) {
    Log::Error("Duplicated status effect name [{0}] in [{1}]", effect.name, prefab.GetName());
  }
}

Ref<SceneObject> StatusEffects::GetEffectPrefabByEffectName(std::string_view name) const {
  // The map's std::less<> lets a string_view be looked up without making a string of it.
  if (const auto entry = effectNameToPrefab_.find(name); entry != effectNameToPrefab_.end()) return entry->second;
  Log::Error("Failed to find effect prefab by effect name: {0}", name);
  return nullptr;
}

}  // namespace quillmoor
