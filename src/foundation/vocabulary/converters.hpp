#pragma once

// From the numbers in the design tables to enumerations, and from enumerations to their bits.

#include "foundation/vocabulary/character_kinds.hpp"
#include "foundation/vocabulary/combat/attack_kinds.hpp"

namespace quillmoor {

/// The flag of a value in a numbering whose lowest bit stands for `first`. The shift wraps at 32, so the value just
/// below `first` (a None member) gives bit 31, which matches no mask of the tables.
template <class Flag, class Number>
constexpr Flag FlagOf(Number value, unsigned first) {
  return static_cast<Flag>(1u << ((static_cast<unsigned>(value) - first) & 31u));
}

namespace AttackTypeConverter {
constexpr AttackType From(int number) {
  return number >= 1 && number <= 3 ? static_cast<AttackType>(number) : AttackType::PhysicalAttack;
}
constexpr AttackFlag ToFlag(AttackType type) { return FlagOf<AttackFlag>(type, 0); }
}  // namespace AttackTypeConverter

namespace SkillTypeConverter {
/// No table number gives SkillProjectile.
constexpr AttackSkillType From(int number) {
  return number == 1 || number == 2 ? static_cast<AttackSkillType>(number) : AttackSkillType::MeleeSkill;
}
constexpr SkillFlag ToFlag(AttackSkillType type) { return FlagOf<SkillFlag>(type, 0); }
}  // namespace SkillTypeConverter

namespace DamageTypeConverter {
constexpr DamageType From(int number) { return number == 1 ? DamageType::Magical : DamageType::Physical; }
}  // namespace DamageTypeConverter

namespace SkillSlotIndexConverter {
constexpr SkillSlotIndexFlag ToFlag(int slotIndex) {
  switch (slotIndex) {
    case 0: return SkillSlotIndexFlag::Skill01;
    case 1: return SkillSlotIndexFlag::Skill02;
    case 2: return SkillSlotIndexFlag::FurySkill;
    case 3:
    case 4: return SkillSlotIndexFlag::AssistSkill;
    case 5: return SkillSlotIndexFlag::Attack;
    case 6: return SkillSlotIndexFlag::Dodge;
    default: return {};
  }
}
}  // namespace SkillSlotIndexConverter

namespace MonsterTypeConverter {
constexpr MonsterTypeFlag ToFlag(int monsterType) { return FlagOf<MonsterTypeFlag>(monsterType, 1); }
}  // namespace MonsterTypeConverter

namespace CareerConverter {
constexpr CareerFlag ToFlag(int career) { return FlagOf<CareerFlag>(career, 1); }
}  // namespace CareerConverter

namespace GenderConverter {
constexpr GenderFlag ToFlag(CharacterGender gender) { return FlagOf<GenderFlag>(gender, 1); }
}  // namespace GenderConverter

namespace PropertyConverter {
constexpr PropertyFlag ToFlag(CharacterProperty property) { return FlagOf<PropertyFlag>(property, 1); }
}  // namespace PropertyConverter

namespace WeaponTypeConverter {
/// Shifts by the raw weapon number (Sword gives 1024), so the result is not one of WeaponFlag's named members.
constexpr WeaponFlag ToFlag(WeaponType type) { return FlagOf<WeaponFlag>(type, 1); }
}  // namespace WeaponTypeConverter

}  // namespace quillmoor
