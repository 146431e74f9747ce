#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace quillmoor {

class StatusEffect;

/// One character's instances of the effects. A template is copied below the character when the first of its names is
/// asked for, and that copy serves from then on.
class StatusEffectRepository {
 public:
  explicit StatusEffectRepository(Transform& parent);

  /// None for a name that the registry does not know.
  Ref<StatusEffect> GetStatusEffect(std::string_view name);
  /// False when there is no such template, or it has been copied already.
  bool LoadStatusEffectObject(std::string_view name);
  void AddEffects(SceneObject& object);

 private:
  Ref<Transform> parent_;
  std::map<std::string, Ref<StatusEffect>, std::less<>> repository_;
  std::set<std::string> loadedPrefabNames_;
};

}  // namespace quillmoor
