-- The monsters that config/server/waves.json names, all of level 1, and their attacks by state.
-- Effect ids are rows of shared/fighters/attack_effects.json.

local NUDGE, SHOVE, POISON = 1, 2, 6
local NORMAL, BOSS = 1, 3
local SKILL = 1

return {
  {
    monsterID = 1001, prefab = "Bogling", name = "Bogling", monsterType = NORMAL, weight = "Med",
    hp = 520, attack = 80, defence = 10,
    skills = { Attack = { efficiencies = 1, effectIDs = NUDGE } },
  },
  {
    monsterID = 1002, prefab = "Sporecap", name = "Sporecap", monsterType = NORMAL, weight = "Max",
    hp = 420, attack = 60, defence = 0,
    skills = { Attack = { projectileEfficiencies = 1, projectileEffectIDs = POISON } },
  },
  {
    monsterID = 1003, prefab = "CairnKing", name = "The Cairn King", monsterType = BOSS, weight = "Imm", bossValue = 1,
    hp = 5200, attack = 150, defence = 40, armor = 1500, armorRecoveryTime = 4,
    skills = {
      Attack = { efficiencies = 1, effectIDs = SHOVE },
      Pound = { efficiencies = 1.9, effectIDs = NUDGE, attackType = SKILL },
      Roar = { projectileEfficiencies = 0.8, projectileEffectIDs = SHOVE },
    },
  },
}
