#pragma once

#include <memory>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/collections/keyed_list.hpp"
#include "foundation/vocabulary/character_kinds.hpp"
#include "statemachine/ai/ai_load_info.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// The AIs that a career needs with a type of weapon, by resource name.
struct WeaponAIOption {
  /// "skillAIs" is one text, with ';' between the names.
  void From(const ScriptTable& table);

  std::string baseAI;
  std::string attackAI;
  std::vector<std::string> skillAIs;
};

/// On a hero's main weapon: what comes with wearing it.
class Weapon : public Component {
 public:
  using AILoadInfos = KeyedList<std::shared_ptr<AILoadInfo>>;

  /// Adds the base AI and, in a battle room, those of the attack and the skills. The records come from `ObjectPool`.
  void GetAILoadInfos(int careerID, AILoadInfos& infos);
  /// The scripts' answer; empty when they offer none.
  ScriptTable GetAIOptionRaw(int careerID) const;
  /// Replaces an entry of the same name. An empty name adds nothing.
  void AddAIToLoad(AILoadInfos& infos, const std::string& aiName, bool isMainAI, int priority) const;

  WeaponType weaponType = WeaponType::None;
  AssetRef<SceneObject> secondaryPrefab;  ///< For the other hand.
  std::vector<AnimOverrideInfo> animOverrideInfos;
  WeaponAIOption aiOpt;  ///< As the scripts gave it last.
};

}  // namespace quillmoor
