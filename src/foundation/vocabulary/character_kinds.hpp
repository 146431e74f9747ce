/*
 * Sorts characters and weapons into kinds, and lists the members of each enum again for
 * ENGINE_ENUM, so a new member belongs in both places. Plain enums hold one value, while those
 * marked with ENGINE_FLAGS give each member a bit of its own and can be combined into a set. The
 * two numberings differ in general, so a plain value must not be cast to its flag.
 */
#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

enum class MonsterTypeFlag { Normal = 1, Elite = 2, Boss = 4, Hero = 8, NPC = 16, Other = 32 };
ENGINE_ENUM(MonsterTypeFlag, Normal, Elite, Boss, Hero, NPC, Other)
ENGINE_FLAGS(MonsterTypeFlag)

enum class CareerFlag { Swordsman = 1, Knight = 2, Magician = 4, DivineOfficer = 8, Assassin = 16 };
ENGINE_ENUM(CareerFlag, Swordsman, Knight, Magician, DivineOfficer, Assassin)
ENGINE_FLAGS(CareerFlag)

enum class CharacterGender { Woman = 1, Man };
ENGINE_ENUM(CharacterGender, Woman, Man)

enum class GenderFlag { Woman = 1, Man = 2 };
ENGINE_ENUM(GenderFlag, Woman, Man)
ENGINE_FLAGS(GenderFlag)

/// A character's element.
enum class CharacterProperty { None, Fire, Ice, Dark, Holy, Thunder };
ENGINE_ENUM(CharacterProperty, None, Fire, Ice, Dark, Holy, Thunder)

enum class PropertyFlag { Fire = 1, Ice = 2, Dark = 4, Holy = 8, Thunder = 16 };
// Bit value - 1 of CharacterProperty: Holy is 4 there and 1 << 3 = 8 here. None has no bit.
ENGINE_ENUM(PropertyFlag, Fire, Ice, Dark, Holy, Thunder)
ENGINE_FLAGS(PropertyFlag)

enum class WeaponType { None, Sword = 11, Greatsword, Hammer, Stave = 21, Cross, Pistol = 31, Handgun };
ENGINE_ENUM(WeaponType, None, Sword, Greatsword, Hammer, Stave, Cross, Pistol, Handgun)

enum class WeaponFlag { Sword = 1, Greatsword = 2, Stave = 4, Cross = 8, Pistol = 16, Handgun = 32 };
// Hammer has no flag, and no shift leads here from WeaponType: Pistol is 31 there and 16 here.
ENGINE_ENUM(WeaponFlag, Sword, Greatsword, Stave, Cross, Pistol, Handgun)
ENGINE_FLAGS(WeaponFlag)

enum class Race { None, Human, Death, Plant, Demon, Animal, Element, Hero };
ENGINE_ENUM(Race, None, Human, Death, Plant, Demon, Animal, Element, Hero)

/// How hard a monster is to knock about; Imm is immovable.
enum class CharacterWeight { Imm, Min, Med, Max };
ENGINE_ENUM(CharacterWeight, Imm, Min, Med, Max)

}  // namespace quillmoor
