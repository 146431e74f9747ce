#pragma once

#include <memory>

#include "content/tables/skill_data.hpp"
#include "engine/core/math/vector.hpp"
#include "foundation/vocabulary/character_kinds.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

/// An effect that a monster wears while it lives.
struct BaseFXConfig {
  void From(const ScriptTable& table);

  std::string configID;
  std::string fxName;
  std::string bone;  ///< Empty to follow the monster itself.
  bool grounded = false;
  FXBindType bindType = FXBindType::Actor;
};

/// One kind of monster.
struct MonsterData {
  /// Looks its effects up in the table of `BaseFXConfig`, which must have been filled before.
  void From(const ScriptTable& table);

  int monsterID = 0;
  std::string tag;  ///< With a level, the key of the base attributes.
  Race race = Race::None;
  std::string prefab;
  int heroID = 0;  ///< The hero model of a monster player.
  float heroMoveSpeed = 0.0f;
  CharacterGender gender = {};
  std::string name;
  CharacterWeight weight = CharacterWeight::Imm;
  Vector3 fxScale;
  std::string fxClass;
  int property = 0;  ///< A `CharacterProperty` number.
  float armorRecoveryTime = 0.0f;
  std::string description;
  std::vector<std::shared_ptr<BaseFXConfig>> baseFXs;
  std::string icon;
  int bossValue = 0;  ///< Added to the room's total when one dies.
  int buffResistID = 0;
  int monsterType = 0;  ///< 1 normal, 2 elite, 3 boss, 4 hero, 5 NPC, 6 other.
  std::vector<BuffTimeBonus> buffTimeBonuses;

  // Those of the level that was last asked for, by anyone: read them at once.
  float basicArmor = 0.0f;
  double basicHP = 0.0;
  float basicAttack = 0.0f;
  float basicDefence = 0.0f;
  float basicCrit = 0.0f;
  float basicCritResist = 0.0f;
};

/// The base attributes of one tag at one level. No table fills the two magical ones.
struct MonsterAttrData {
  float basicArmor = 0.0f;
  double basicHP = 0.0;
  float basicAttack = 0.0f;
  float basicDefence = 0.0f;
  float basicMagAttack = 0.0f;
  float basicMagDefence = 0.0f;
  float basicCrit = 0.0f;
  float basicCritResist = 0.0f;
};

/// The skill that a monster performs in one of its states.
struct MonsterSkillData : SkillHitData {
  void From(const ScriptTable& table);

  int monsterID = 0;
  std::string stateName;
  float hitBlood = 0.0f;
  float hitBloodHPRatio = 0.0f;
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
};

/// Factors on the base HP and attack of a monster that is played by this hero's model.
struct MonsterHeroCorrectionData {
  void From(const ScriptTable& table);

  int heroID = 0;
  float hpFactor = 0.0f;
  float attackFactor = 0.0f;
};

/// What one spawn entry adds to its monster: each attribute is multiplied by one plus its bonus.
struct MonsterBonusInfo {
  void From(const ScriptTable& table);

  float hpBonus = 0.0f;
  float attBonus = 0.0f;
  float defBonus = 0.0f;
  float armorBonus = 0.0f;
  float bornHPBonus = 0.0f;  ///< On the HP that it starts with.
};

}  // namespace quillmoor
