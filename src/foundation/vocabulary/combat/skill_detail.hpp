#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/vocabulary/combat/attack_kinds.hpp"

namespace quillmoor {

/// The status effect that an attack box puts on one side of a hit.
struct AttackBoxBuffInfo {
  enum class TargetType { Attacker, Defender };

  void CopyFrom(const AttackBoxBuffInfo& other) { *this = other; }

  TargetType targetType = TargetType::Attacker;
  std::string effectName;
};
ENGINE_ENUM(AttackBoxBuffInfo::TargetType, Attacker, Defender)

/// A bonus that a hit earns while a character carries a certain status effect.
struct StatusEffectBonusEffect {
  /// Reads a table cell "name~efficiency~effectID[~autoRemove]". False when a part is missing or the name is empty.
  bool Parse(std::string_view text);
  bool operator==(const StatusEffectBonusEffect&) const = default;

  std::string statusEffectName;
  float bonusEfficiency = 0.0f;
  int bonusEffectID = 0;    ///< A row of the attack effect table; 0 keeps the attack's own.
  bool autoRemove = false;  ///< The bonus uses the status effect up.
};

/// The numbers of one attack of a skill, which a character fills in and its attack boxes copy.
struct SkillDetail {
  /// Back to zero, keeping the storage: one record serves every attack.
  void Reset();

  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
  float tpDamage = 0.0f;
  float buffDamage = 0.0f;
  float efficiency = 0.0f;
  int effectID = 0;
  float projectileBuffDamage = 0.0f;
  float projectileTPDamage = 0.0f;
  float projectileEfficiency = 0.0f;
  int projectileEffectID = 0;
  float critRatio = 0.0f;
  int spRecOnTarDead = 0;
  float hitBlood = 0.0f;
  float hitBloodHPRatio = 0.0f;
  int furyIncreasement = 0;
  int hitsIncreasement = 0;
  int spIncreasement = 0;
  AttackBoxBuffInfo attackBoxBuffInfo;
  std::vector<StatusEffectBonusEffect> buffAgainstBonusEffects;
};

}  // namespace quillmoor
