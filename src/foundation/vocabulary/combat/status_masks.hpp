#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// What a fighter is protected from.
enum class InvincibleStatusMask {
  InjureImmunePhysical = 1,
  StatusEffectImmune = 2,
  ShieldParry = 4,  ///< Parries hits from the front.
  Invincible = 8,   ///< Takes no hit and loses no HP.
  Machine = 16,     ///< Neither flinches nor is injured.
  DebuffImmune = 32,
  FloatImmune = 64,
  InjureImmuneSkill = 128,
  InjureImmnueFury = 256,
  ArmorBrokenImmune = 512,  ///< Armor wears down to 1 and no further.
  InjureImmnueBuff = 1024,
};
ENGINE_ENUM(InvincibleStatusMask, InjureImmunePhysical, StatusEffectImmune, ShieldParry, Invincible, Machine,
            DebuffImmune, FloatImmune, InjureImmuneSkill, InjureImmnueFury, ArmorBrokenImmune, InjureImmnueBuff)
ENGINE_FLAGS(InvincibleStatusMask)

enum class CharacterStatusMask {
  Confusing = 1,              ///< The hero walks against the joystick.
  Furious = 2,                ///< A monster's fury mode.
  HasSplitted = 4,            ///< The monster has already split.
  IgnoreAttackDetection = 8,  ///< Nobody's target; attack boxes pass through.
  IgnoreSPConsumption = 16,   ///< Skills are free.
};
ENGINE_ENUM(CharacterStatusMask, Confusing, Furious, HasSplitted, IgnoreAttackDetection, IgnoreSPConsumption)
ENGINE_FLAGS(CharacterStatusMask)

/// The outcome of a hit, or the reason for any other change of HP, SP or TP.
enum class ChangeStatus {
  Crit = 0x1,
  BackAttack = 0x2,
  FloatAttack = 0x4,
  BreakAttack = 0x8,
  BreakTP = 0x10,  ///< The hit used up the toughness.
  Parry = 0x20,
  HitBlood = 0x40,  ///< Life steal.
  RecSPOnKill = 0x80,
  RecHPOnDam = 0x100,
  RecHPOnBlo = 0x200,
  RecSPOnDam = 0x400,
  RecSPOnBlo = 0x800,
  RecSPCommon = 0x1000,
  RecTPCommon = 0x2000,
  KillSilently = 0x4000,
  ArmorBroken = 0x8000,
  PropertyUpAttack = 0x10000,    ///< The attacker's element beats the defender's.
  PropertyDownAttack = 0x20000,  ///< The defender's element beats the attacker's.
};
ENGINE_ENUM(ChangeStatus, Crit, BackAttack, FloatAttack, BreakAttack, BreakTP, Parry, HitBlood, RecSPOnKill, RecHPOnDam,
            RecHPOnBlo, RecSPOnDam, RecSPOnBlo, RecSPCommon, RecTPCommon, KillSilently, ArmorBroken, PropertyUpAttack,
            PropertyDownAttack)
ENGINE_FLAGS(ChangeStatus)

}  // namespace quillmoor
