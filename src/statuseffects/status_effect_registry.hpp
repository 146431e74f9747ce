#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class StatusEffect;

/// Lists the effects that one template defines. It sits on the template's root.
class StatusEffectManager : public Component {
 public:
  int statusEffectCount() const { return static_cast<int>(statusEffects.size()); }
  const std::vector<Ref<StatusEffect>>& GetAllStatusEffects() const { return statusEffects; }
  Ref<StatusEffect> GetStatusEffectByIndex(int index) const { return statusEffects.at(index); }
  Ref<StatusEffect> GetStatusEffectByName(std::string_view name) const;
  void ReplaceAllStatusEffects(std::vector<Ref<StatusEffect>> effects) { statusEffects = std::move(effects); }

  Ref<SceneObject> statusEffectsGameObject;  ///< For the designers' own use.
  std::vector<Ref<StatusEffect>> statusEffects;
};

/// Knows the template of every effect name. It outlives scene loads.
class StatusEffects : public Component {
 public:
  static inline Ref<StatusEffects> Instance;

  void Build();
  void Build(SceneObject& prefab);
  /// A name keeps its first template; a second one is logged.
  void AddEffect(const StatusEffect& effect, SceneObject& prefab);
  /// Logs an unknown name.
  Ref<SceneObject> GetEffectPrefabByEffectName(std::string_view name) const;

  void Created() override;

  std::vector<AssetRef<SceneObject>> effectPrefabs;

 private:
  std::map<std::string, AssetRef<SceneObject>, std::less<>> effectNameToPrefab_;
};

}  // namespace quillmoor
