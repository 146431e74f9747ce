-- The design tables of the sample battle.

local Skills = require("battle.skills")
local EFFECTS = require("battle.tables.effects")
local HEROES = require("battle.tables.heroes")
local MONSTERS = require("battle.tables.monsters")

local Data = {}

local PLAYER_FACTION = 1

local function map(list, convert)
  local result = {}
  for index, item in ipairs(list) do result[index] = convert(item, index) end
  return result
end

local function loadEffects()
  for _, effect in ipairs(EFFECTS) do effect.level, effect.triggerRatio = 1, 1 end
  StatusEffectDataManager.Init(EFFECTS)
  StatusEffectDataManager.InitShow(map(EFFECTS, function(effect)
    return { name = effect.name, showName = effect.name, icon = "status_" .. effect.name:lower(), visOnBattleCharInfo = 1 }
  end))
end

local function loadMonsters()
  local skills = {}
  for _, monster in ipairs(MONSTERS) do
    monster.tag = monster.prefab
    for state, row in pairs(monster.skills) do
      row.monsterID, row.stateName = monster.monsterID, state
      skills[#skills + 1] = row
    end
  end
  MonsterDataManager.InitMonsterData(MONSTERS)
  MonsterDataManager.InitMonsterSkillData(skills)

  for attribute, fill in pairs({ hp = "HP", attack = "Attack", defence = "Defence", armor = "Armor" }) do
    MonsterDataManager["InitMonsterData" .. fill](map(MONSTERS, function(monster)
      return { tag = monster.tag, level1 = monster[attribute] or 0 }
    end))
  end
end

--- A hero's pet waits out of sight with it, also one that comes back when the party relives.
local function onHeroSwitched(entering, leaving)
  entering:EnableGuardianPets(true)
  if not leaving then return end
  leaving:EnableGuardianPets(false)
  leaving.onRequestGuardianPetsGenerated = function() leaving:EnableGuardianPets(leaving.isActivated) end
end

local function loadCompanions()
  PuppetDataManager.Init(map(HEROES, function(hero)
    return { puppetID = hero.heroID, prefab = hero.template .. "Spirit", hpOfOwner = 0.4, attackOfOwner = 1 }
  end))
  GuardianPetDataManager.InitPetLocalData({ { guardianPetID = 1, prefab = "Owl" } })
  MessengerLuaHelper.AddListener("OnSelfPlayerSwitched2", 2, onHeroSwitched)
end

local function loadRewards()
  ItemDataManager.Init({ { itemID = 1, name = "Moonstone" } })
  RewardManager.InitRewardItemData({ { rewardID = 1, itemID = 1, prefab = "Moonstone" } })
end

local loaded = false

--- Fills the client's tables, unless it has done so before, and then calls `done`.
function Data.Load(done)
  if loaded then return done() end
  loaded = true
  Skills.Load()
  loadEffects()
  loadMonsters()
  loadCompanions()
  loadRewards()
  CharacterHelper.LoadStatesSetConfig("statesSet", done)
end

--- A player's party, by slot: each hero's template, player info and customisation.
function Data.Heroes(playerID)
  return map(HEROES, function(hero, slot)
    local info = {
      playerID = playerID, heroID = hero.heroID, heroSlotIndex = slot, name = hero.template, faction = PLAYER_FACTION,
      slotIndex = playerID - 1, -- which of the stage's starting places
      level = 1, maxSP = 100, spRecovery = 4, maxDodgeTimes = 3, armorDamageCoefficient = 1, assistHeroIDs = {},
    }
    for attribute, value in pairs(hero.attributes) do info[attribute] = value end
    for _, other in ipairs(HEROES) do
      if other ~= hero then table.insert(info.assistHeroIDs, other.heroID) end
    end
    return { template = hero.template, info = info, customization = {} }
  end)
end

return Data
