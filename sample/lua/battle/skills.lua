-- Turns the heroes' table into the client's skill tables, and answers the client's questions about a hero's skills.

local HEROES = require("battle.tables.heroes")

local Skills = {}

local LEVEL = 1
local ASSIST_SLOT, ATTACK_SLOT, DODGE_SLOT, SLOT_COUNT = 3, 5, 6, 5
local OWN_SLOTS = { [0] = "Shot", "Area", "Fury" }
local DODGES = { [0] = "Dodge", "DodgeBack", "Dodge" }
local AI_PRIORITIES = { Fury = 2 }
--- Every hit wears the defender's armor down, and the one that breaks it leaves this effect.
local ARMOR_BREAKER = "1~Sundered"

-- A skill's id is its hero's times 100, plus the place of its state here. The skill that calls a hero is that hero's.
local STATES = { "Attack01", "Attack02", "Attack03", "Dodge", "DodgeBack", "Shot", "Area", "Fury" }
local CALL, PASSIVE = 20, 30

local rowsByID, idsByHero, callIDs = {}, {}, {}

local function add(skillID, stateName, row)
  row.skillID, row.level, row.stateName, row.attackBoxBuffInfo = skillID, LEVEL, stateName, ARMOR_BREAKER
  row.priority, row.weight, row.needTarget, row.distanceByStrategyLevels = AI_PRIORITIES[stateName] or 1, 1, true, row.range
  rowsByID[skillID] = row
  return skillID
end

for _, hero in ipairs(HEROES) do
  local ids, call = {}, "Call" .. hero.template
  for place, state in ipairs(STATES) do ids[state] = add(hero.heroID * 100 + place, state, hero.skills[state] or {}) end
  idsByHero[hero.heroID] = ids
  hero.spirit.puppetIDs = hero.heroID
  callIDs[call] = add(hero.heroID * 100 + CALL, call, hero.spirit)
end

--- The slots count from 0. The last two call the heroes that wait, who change with every switch.
local function equipped(slot, heroID, info)
  if slot < ASSIST_SLOT then return idsByHero[heroID][OWN_SLOTS[slot]] end
  local waiting = info.assistHeroIDs and info.assistHeroIDs[slot - ASSIST_SLOT + 1]
  return idsByHero[waiting] and waiting * 100 + CALL or nil
end

local function answer(skillID, slot) return skillID and { skillID = skillID, level = LEVEL, skillSlotIndex = slot } end

local function answerQuestions()
  function SkillDataManager.getSkillIDByStateName(state, heroID) return idsByHero[heroID][state] or callIDs[state] or 0 end
  function SkillDataManager.getAttackSkillInfo(step, heroID) return answer(idsByHero[heroID]["Attack0" .. step], ATTACK_SLOT) end
  function SkillDataManager.getDodgeSkillInfo(kind, heroID) return answer(idsByHero[heroID][DODGES[kind]], DODGE_SLOT) end

  function LuaFunctionHelper.GetSkillLevel() return LEVEL end
  function LuaFunctionHelper.GetEquippedSkillCount() return SLOT_COUNT end
  function LuaFunctionHelper.GetEquippedSkillInfo(slot, heroID, info) return answer(equipped(slot, heroID, info), slot) end
  function LuaFunctionHelper.GetPassiveSkillsInfo(heroID) return { answer(heroID * 100 + PASSIVE) } end
  function LuaFunctionHelper.UpdatePlayerCommonSkillInfos(_, first, second, info) info.assistHeroIDs = { first, second } end

  function LuaFunctionHelper.GetEquippedSkillSlotIndex(skillID, heroID, info)
    for slot = 0, SLOT_COUNT - 1 do
      if equipped(slot, heroID, info) == skillID then return slot end
    end
    return -1
  end

  function LuaFunctionHelper.GetMaxSPRequirementOfEquippedSkills(heroID, info)
    local most = 0
    for slot = 0, ASSIST_SLOT - 1 do most = math.max(most, rowsByID[equipped(slot, heroID, info)].spRequirement or 0) end
    return most
  end
end

function Skills.Load()
  local rows, passives = {}, {}
  for _, row in pairs(rowsByID) do rows[#rows + 1] = row end
  for index, hero in ipairs(HEROES) do
    passives[index] = { skillID = hero.heroID * 100 + PASSIVE, level = LEVEL, guardianPetID = hero.guardianPetID }
  end

  -- Each table takes its own columns from the rows.
  SkillDataManager.InitBasicData(rows)
  SkillDataManager.InitInitiativeData(rows)
  SkillDataManager.InitAIData(rows)
  SkillDataManager.InitPassiveData(passives)
  answerQuestions()
end

--- The row of the skill in an equipped slot (0 to 4) of the hero with this player info; it has a `title`.
function Skills.InSlot(slot, info) return rowsByID[equipped(slot, info.heroID, info)] end

return Skills
