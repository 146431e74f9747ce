#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

enum class AttackType { PhysicalAttack, SkillAttack, FuryAttack, BuffAttack };
ENGINE_ENUM(AttackType, PhysicalAttack, SkillAttack, FuryAttack, BuffAttack)

/// A set of AttackType values.
enum class AttackFlag { PhysicalAttack = 1, NormalSkill = 2, FurySkill = 4, BuffAttack = 8 };
ENGINE_ENUM(AttackFlag, PhysicalAttack, NormalSkill, FurySkill, BuffAttack)
ENGINE_FLAGS(AttackFlag)

enum class AttackSkillType { MeleeSkill, RangedSkill, BuffSkill, SkillProjectile };
ENGINE_ENUM(AttackSkillType, MeleeSkill, RangedSkill, BuffSkill, SkillProjectile)

/// A set of AttackSkillType values.
enum class SkillFlag { MeleeSkill = 1, RangedSkill = 2, BuffSkill = 4, SkillProjectile = 8 };
ENGINE_ENUM(SkillFlag, MeleeSkill, RangedSkill, BuffSkill, SkillProjectile)
ENGINE_FLAGS(SkillFlag)

enum class DamageType { Physical, Magical };
ENGINE_ENUM(DamageType, Physical, Magical)

/// A set of equipped skill slots; both assist slots share one bit.
enum class SkillSlotIndexFlag { Skill01 = 1, Skill02 = 2, FurySkill = 4, AssistSkill = 8, Attack = 16, Dodge = 32 };
ENGINE_ENUM(SkillSlotIndexFlag, Skill01, Skill02, FurySkill, AssistSkill, Attack, Dodge)
ENGINE_FLAGS(SkillSlotIndexFlag)

/// Whether a skill reaches ahead of its caster or all around.
enum class SkillShapType { Front, Range };
ENGINE_ENUM(SkillShapType, Front, Range)

/// How a hit landed.
enum class AttackDetailFlag { CritAttack = 1, BackAttack = 2, FloatAttack = 4 };
ENGINE_ENUM(AttackDetailFlag, CritAttack, BackAttack, FloatAttack)
ENGINE_FLAGS(AttackDetailFlag)

/// The injury state that a hit forces on its victim.
enum class HitEffectType { None, HitFloat, HitFloor, HitFly };
ENGINE_ENUM(HitEffectType, None, HitFloat, HitFloor, HitFly)

enum class HitEffectIntensity { Min = 1, Med, Max };
ENGINE_ENUM(HitEffectIntensity, Min, Med, Max)

}  // namespace quillmoor
