#pragma once

#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"
#include "foundation/vocabulary/character_kinds.hpp"

namespace quillmoor {

/// The typed copy of the script table that describes a hero, a robot, or a monster or NPC that is built as a player.
struct PlayerData {
  /// Keeps the table, and reads the id and every attribute that it has.
  void From(const ScriptTable& table);
  /// Keeps the table and reads nothing.
  void SetLuaData(const ScriptTable& table) { luaData = table; }
  /// Takes over just the attributes that the table carries; never `playerID` or `luaData`.
  void RefreshData(const ScriptTable& table);

  /// True while there is a table and its interpreter is open.
  bool isValid() const { return luaData && !luaData.IsExpired(); }

  ScriptTable luaData;
  int playerID = 0;  ///< Above 0 for a player that the room registers.
  int careerID = 0;
  CharacterGender gender = CharacterGender::Man;
  std::string name;
  std::string titleName;
  int level = 0;
  int xp = 0;
  int levelUpXP = 0;
  int faction = 0;  ///< 0 is neutral.

  double maxHP = 0.0;
  float maxSP = 0.0f;
  float maxTP = 0.0f;
  double curHP = 0.0;  ///< 0 or less starts the character at full health.
  float attack = 0.0f;
  float defence = 0.0f;
  float damResist = 0.0f;
  float crit = 0.0f;
  float critResist = 0.0f;
  float critDam = 0.0f;
  float critDamResist = 0.0f;
  float critDamBonus = 0.0f;
  float critDamResistBonus = 0.0f;
  float backDam = 0.0f;
  float backDamResist = 0.0f;
  float backDamBonus = 0.0f;
  float backDamResistBonus = 0.0f;
  float parry = 0.0f;
  float cdTimeBonus = 0.0f;
  float dodgeCDRecBonus = 0.0f;
  float skillCDRecBonus = 0.0f;
  int maxDodgeTimes = 0;
  float spRecovery = 0.0f;
  float tpRecovery = 0.0f;
  float hpBallRatio = 0.0f;
  float spBallRatio = 0.0f;
  float hitBlood = 0.0f;
  float hitBloodHPRatio = 0.0f;
  float moveSpeed = 0.0f;
  float attackSpeedBonus = 0.0f;
  float injuryTimeBonus = 0.0f;
  int buffResistID = 0;
  int property = 0;  ///< A `CharacterProperty` number.
  float armor = 0.0f;
  float armorRecoveryTime = 0.0f;
  float armorDamageCoefficient = 0.0f;

  int slotIndex = 0;
  int heroID = 0;
  int heroSlotIndex = 0;  ///< 1 is the active hero.
  bool isFirstTimeEnterLobby = false;
  bool aiEnabled = false;
  bool charInfoDisabled = false;  ///< No floating plate.
  bool disableNameOfCharInfo = false;
  bool disableLevelOfCharInfo = false;
  bool isNPC = false;
  bool isMonster = false;
  bool isRobot = false;
  bool isLocalRobot = false;  ///< A robot that this device simulates.
  bool resourceCacheable = false;
  int strategyLevel = 0;
  std::string skyArenaIcon;
  Vector3 fxScale;
};

}  // namespace quillmoor
