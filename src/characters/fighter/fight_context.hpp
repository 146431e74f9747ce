#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "foundation/vocabulary/character_kinds.hpp"
#include "foundation/vocabulary/combat/attack_kinds.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"

namespace quillmoor {

class FightableCharacter;

/// What the damage computation tells both sides of a hit.
struct HitReport {
  std::string_view attackStateName;
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
  float actualAttack = 0.0f;  ///< The attack value that went into the formula.
  double damage = 0.0;        ///< After the correctors.
  double actualDamage = 0.0;  ///< The HP that the defender lost.
  double shieldResistDamage = 0.0;
  ChangeStatus status = {};
  int projectileID = 0;
};

/// A hit as the listeners of one side see it. A character has one record for the hits that it gives and one for those
/// that it takes, and refills them for every hit: copy what you want to keep.
struct FightContext {
  Ref<FightableCharacter> character;  ///< The other side.
  ChangeStatus changeStatus = {};
  WeaponType weaponType = WeaponType::None;  ///< The attacker's.
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
  std::string selfState;
  std::string opponentState;
  double damage = 0.0;
  double actualDamage = 0.0;
  double shieldResistDamage = 0.0;
  float attackerAttack = 0.0f;
  float attackerActualAttack = 0.0f;
  int projectileID = 0;
};

/// Hears when its character comes out of the pool for a new life. Implemented by components.
class ICharactertListener {
 public:
  virtual void OnReset() = 0;

 protected:
  ~ICharactertListener() = default;
};

}  // namespace quillmoor
