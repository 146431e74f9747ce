#pragma once

/// The attributes of a fighter: type, getter, setter and starting value. Both accessors are virtual, since a player
/// answers from its data record and a puppet from its owner; always read an attribute through its getter.
/// SP pays for skills. TP is toughness: physical hits make a character flinch only once it is used up.
/// `hitBlood` is the chance that a hit heals the attacker, and `hitBloodHPRatio` the share of the damage that it heals.
#define FIGHTER_ATTRIBUTES(ATTRIBUTE)                            \
  ATTRIBUTE(int, faction, SetFaction, 0)                         \
  ATTRIBUTE(int, level, SetLevel, 1)                             \
  ATTRIBUTE(double, curHP, SetCurHP, 100)                        \
  ATTRIBUTE(float, curSP, SetCurSP, 0)                           \
  ATTRIBUTE(float, curTP, SetCurTP, 0)                           \
  ATTRIBUTE(double, originMaxHP, SetOriginMaxHP, 0)              \
  ATTRIBUTE(double, maxHP, SetMaxHP, 100)                        \
  ATTRIBUTE(float, maxSP, SetMaxSP, 0)                           \
  ATTRIBUTE(float, maxTP, SetMaxTP, 0)                           \
  ATTRIBUTE(float, attack, SetAttack, 1)                         \
  ATTRIBUTE(float, defence, SetDefence, 0)                       \
  ATTRIBUTE(float, damResist, SetDamResist, 0)                   \
  ATTRIBUTE(float, crit, SetCrit, 0)                             \
  ATTRIBUTE(float, critResist, SetCritResist, 0)                 \
  ATTRIBUTE(float, critDam, SetCritDam, 0)                       \
  ATTRIBUTE(float, critDamResist, SetCritDamResist, 0)           \
  ATTRIBUTE(float, critDamResistBonus, SetCritDamResistBonus, 0) \
  ATTRIBUTE(float, critDamBonus, SetCritDamBonus, 0)             \
  ATTRIBUTE(float, backDam, SetBackDam, 0)                       \
  ATTRIBUTE(float, backDamResist, SetBackDamResist, 0)           \
  ATTRIBUTE(float, backDamResistBonus, SetBackDamResistBonus, 0) \
  ATTRIBUTE(float, backDamBonus, SetBackDamBonus, 0)             \
  ATTRIBUTE(float, parry, SetParry, 0)                           \
  ATTRIBUTE(float, hpBallRatio, SetHPBallRatio, 0)               \
  ATTRIBUTE(float, spBallRatio, SetSPBallRatio, 0)               \
  ATTRIBUTE(float, hitBlood, SetHitBlood, 0)                     \
  ATTRIBUTE(float, hitBloodHPRatio, SetHitBloodHPRatio, 0)       \
  ATTRIBUTE(float, moveSpeed, SetMoveSpeed, 0)                   \
  ATTRIBUTE(float, attackSpeedBonus, SetAttackSpeedBonus, 0)     \
  ATTRIBUTE(float, injuryTimeBonus, SetInjuryTimeBonus, 0)       \
  ATTRIBUTE(float, cdTimeBonus, SetCDTimeBonus, 0)               \
  ATTRIBUTE(float, dodgeCDRecBonus, SetDodgeCDRecBonus, 0)       \
  ATTRIBUTE(float, skillCDRecBonus, SetSkillCDRecBonus, 0)       \
  ATTRIBUTE(CharacterGender, gender, SetGender, )                \
  ATTRIBUTE(std::string, skyArenaIcon, SetSkyArenaIcon, )
