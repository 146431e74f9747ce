#pragma once

#include <string>
#include <vector>

#include "content/resources/resource_records.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "foundation/vocabulary/weapon_info.hpp"

namespace engine {
class JsonObject;
class ScriptTable;
}  // namespace engine

// Records that live with their holders rather than in a table.
namespace quillmoor {

/// An enhancement that grows with the combo count.
struct ComboEnhData {
  void From(const ScriptTable& table);

  int comboID = 0;
  bool includeBase = false;
  int baseComboCount = 0;
  int comboCountStep = 0;
  float minValue = 0.0f;
  float maxValue = 0.0f;
};

/// How a character parries.
struct ParryData {
  using Target = ParryTarget;

  float parryAngle = 180.0f;  ///< Degrees, centred on the character's facing.
  Target affectedTarget = Target::Attacker;
  std::vector<BaseFX> fxOnAttacker;
  std::vector<BaseFX> fxOnSelf;
  std::vector<BaseAudioInfo> audioOnAttacker;
  std::vector<BaseAudioInfo> audioOnSelf;
};

/// An appearance that is asked for, by resource names.
struct CustomizationConfig {
  void From(const ScriptTable& table);
  void From(const JsonObject& arguments);

  std::string head;
  std::string body;
  std::string ornament;
  std::string weapon;
};

/// The appearance that a character wears.
struct CustomizationData {
  ResInfo head;
  ResInfo body;
  ResInfo ornament;
  ResInfo pet;
  WeaponInfo weapon;
};

}  // namespace quillmoor
