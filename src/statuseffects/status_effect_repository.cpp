/*
 * Serves effects by name from a map that fills on demand. A miss asks StatusEffects for the name's
 * template, instantiates it below the parent and enters all effects of the copy, and then the
 * lookup is repeated.
 */
#include "statuseffects/status_effect_repository.hpp"

#include "engine/scene/instantiate.hpp"
#include "engine/scene/transform.hpp"
#include "statuseffects/status_effect.hpp"
#include "statuseffects/status_effect_registry.hpp"

namespace quillmoor {

StatusEffectRepository::StatusEffectRepository(Transform& parent) : parent_(parent) {}

Ref<StatusEffect> StatusEffectRepository::GetStatusEffect(std::string_view name) {
  auto entry = repository_.find(name);
  if (entry == repository_.end() && LoadStatusEffectObject(name)) entry = repository_.find(name);
  return entry != repository_.end() ? entry->second : nullptr;
}

bool StatusEffectRepository::LoadStatusEffectObject(std::string_view name) {
  if (!StatusEffects::Instance) return false;
  const Ref<SceneObject> prefab = StatusEffects::Instance->GetEffectPrefabByEffectName(name);
  // The template is marked by its object's name before it is copied, so two templates whose
  // objects share a name count as one.
  if (!prefab || !loadedPrefabNames_.insert(prefab->GetName()).second) return false;

  // Parented afterwards, so that its components are created even below a character that is inactive.
  const Ref<SceneObject> copy = Instantiate(prefab);
  copy->GetTransform().SetParent(parent_, Keep::LocalPose);
  AddEffects(*copy);
  return true;
}

void StatusEffectRepository::AddEffects(SceneObject& object) {
  const auto manager = object.GetComponent<StatusEffectManager>();
  if (!manager) return;
  for (const Ref<StatusEffect>& effect : manager->statusEffects) {
    // Unlike the registry, where the first entry stays, a later effect of the same name replaces
    // the earlier one here.
    if (effect) repository_[effect->name] = effect;
  }
}

}  // namespace quillmoor
