-- The heroes and their skills. A skill is keyed by the state that performs it; its columns go into the skill tables.
-- Effect ids are rows of shared/fighters/attack_effects.json. `range` is how near a foe must be for the hero's AI.

local NUDGE, SHOVE, BURN, CHILL, STUN = 1, 2, 3, 4, 5
local SKILL, FURY = 1, 2

local function blow(power, effect, range)
  return {
    efficiencies = power, effectIDs = effect, projectileEfficiencies = power, projectileEffectIDs = effect,
    spIncreasement = 3, furyIncreasement = 4, range = range,
  }
end

local function skill(power, effect, range, more)
  local row = blow(power, effect, range)
  row.attackType, row.spIncreasement, row.furyIncreasement = SKILL, 0, 8
  for column, value in pairs(more) do row[column] = value end
  return row
end

local function fury(power, effect, more)
  local row = skill(power, effect, 5, more)
  row.attackType, row.furyIncreasement, row.furyRequirement = FURY, 0, 100
  return row
end

return {
  {
    heroID = 1,
    template = "Rowan",
    guardianPetID = 1,
    attributes = { maxHP = 1800, attack = 100, defence = 60, crit = 0.15, moveSpeed = 5.6 },
    skills = {
      Attack01 = blow(0.9, NUDGE, 2.5),
      Attack02 = blow(1.0, NUDGE, 2.8),
      Attack03 = blow(1.6, NUDGE, 3),
      Shot = skill(2.0, STUN, 8, { title = "Sun Wave", spRequirement = 20, cdTime = 5 }),
      Area = skill(1.0, NUDGE, 2.6, { title = "Whirlwind", spRequirement = 30, cdTime = 7, statusEffects = "0~0~Ward" }),
      Fury = fury(7, SHOVE, { title = "Daybreak" }),
    },
    spirit = skill(0.8, NUDGE, 9, { title = "Call Rowan", cdTime = 10 }),
  },
  {
    heroID = 2,
    template = "Ember",
    attributes = { maxHP = 1300, attack = 110, defence = 30, crit = 0.15, moveSpeed = 5.4 },
    skills = {
      Attack01 = blow(0.7, NUDGE, 7),
      Attack02 = blow(0.7, NUDGE, 8),
      Attack03 = blow(0.7, NUDGE, 8),
      Shot = skill(1.1, BURN, 9, { title = "Fireball", spRequirement = 20, cdTime = 4 }),
      Area = skill(2.2, BURN, 3.6, { title = "Ring of Flame", spRequirement = 30, cdTime = 7 }),
      Fury = fury(4, BURN, { title = "Firestorm", projectileEfficiencies = 0.8 }),
    },
    spirit = skill(0.6, BURN, 9, { title = "Call Ember", cdTime = 10 }),
  },
  {
    heroID = 3,
    template = "Wren",
    attributes = { maxHP = 1500, attack = 95, defence = 40, crit = 0.3, moveSpeed = 6.2, attackSpeedBonus = 0.1 },
    skills = {
      Attack01 = blow(0.9, NUDGE, 3),
      Attack02 = blow(0.9, NUDGE, 3),
      Attack03 = blow(1.4, NUDGE, 3),
      Shot = skill(0.7, CHILL, 8, { title = "Ice Quills", spRequirement = 20, cdTime = 4 }),
      Area = skill(0.8, CHILL, 3.4, { title = "Frost Field", spRequirement = 30, cdTime = 8 }),
      Fury = fury(5, CHILL, { title = "Winterfall", projectileEfficiencies = 0.7 }),
    },
    spirit = skill(0.8, CHILL, 9, { title = "Call Wren", cdTime = 10 }),
  },
}
