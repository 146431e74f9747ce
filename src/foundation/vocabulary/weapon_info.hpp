#pragma once

#include <string>
#include <string_view>

#include "engine/core/asset.hpp"
#include "foundation/vocabulary/character_kinds.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

/// The weapon that a hero wears.
struct WeaponInfo {
  /// True when this very resource is already in the hero's hand.
  bool IsSame(std::string_view name) const { return resName == name && main; }

  std::string resName;
  AssetRef<SceneObject> prefab;
  Ref<SceneObject> main;
  Ref<SceneObject> secondary;
  WeaponType weaponType = WeaponType::None;
};

}  // namespace quillmoor
