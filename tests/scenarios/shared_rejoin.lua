-- A player whose process is killed does not stop the others, and takes its heroes over again when it is started anew.
-- Both of the others are told of its going and of its coming back, by its name and its hero.
-- scenario: realtime --players 2

local S = require("support.scenario")
local Arena = require("support.arena")
local Autopilot = require("battle.autopilot")
local Launch = require("core.launch")
local Party = require("support.party")

local WOUNDED_SHARE = 0.6
local NAMES = { [3] = "Moss" } -- the others are known by their numbers

--- Player 3 is this client's own command line again, with a profile of its own. Gives the process id.
local function startThirdPlayer(life)
  local source = assert(io.open("/proc/self/cmdline"))
  local command = source:read("*a"):gsub("player%-2", "player-3"):gsub("([^%z]*)%z", "'%1' ")
  source:close()
  local shell = io.popen(string.format("QUILLMOOR_PLAYER=3 QUILLMOOR_LIFE=%d %s >&2 & echo $!", life, command))
  local processID = shell:read("*n")
  shell:close()
  return processID
end

local function isRunning(processID)
  local status = io.open("/proc/" .. processID .. "/stat")
  local state = status and (status:read("*a") or ""):match("%) (%a)")
  if status then status:close() end
  return state and state ~= "Z"
end

--- Keeps all but the heroes idle until the returned function is called, so that there is still a battle to come back to.
--- The room's own lock would not do: while it holds, replicas ignore the places that they are sent.
local function holdTheFight()
  local held = {}
  local task = Tasks.Start(function()
    while true do
      for _, character in ipairs(SceneObject.FindComponents("Character", false)) do
        if not held[character] and not character:GetComponent(Player) then
          held[character] = true
          character:LockCharacterAI(true)
        end
      end
      Tasks.WaitFrame()
    end
  end)
  return function()
    Tasks.Stop(task)
    for character in pairs(held) do
      if Object.IsAlive(character) then character:LockCharacterAI(false) end
    end
  end
end

--- Until nothing that the two have set going can still kill a monster, of which the newcomer would hear too late.
local function awaitCalm()
  S.Until("calm", function()
    for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
      if fighter.isAttacking and CharacterHelper.IsPlayer(fighter) then return false end
      if #fighter.projectileList > 0 or fighter:ContainsStatusEffect("Burn") then return false end
    end
    return true
  end)
  if Launch.player == 2 then Party.Hear("calm", 1) else Party.Tell("calm") end
end

local function firstLife()
  Party.Start({ line = "good", names = NAMES })
  S.Until("the first wave", function() return #Arena.Monsters() > 0 end)
  CharacterHelper.SetPlayerHPByRatio(WOUNDED_SHARE)
  S.Until("being killed", function() return false end, 120)
end

local function secondLife()
  local battle = Party.Start({ line = "good", names = NAMES })
  local hero = RoomStatic.GetSelfPlayer()
  S.Until("the hero's return", function() return CharacterHelper.IsMaster(hero.name) end)
  S.Near(CharacterHelper.GetSelfHPRatio(), WOUNDED_SHARE - 0.1, 0.11, "the share of HP that the hero came back with")
  S.Until("the running wave", function() return #Arena.Monsters() > 0 end)
  Party.CheckAgreement("back")
  Party.FightToTheEnd(battle, { keepHero = true })
  Party.Tell("done")
end

local function stayer()
  local third = Launch.player == 2 and startThirdPlayer(1)
  local battle = Party.Start({ line = "good", names = NAMES })
  S.Until("the third player's wound", function()
    local hero = RoomStatic.GetPlayer(3)
    return hero and hero.curHP / hero.maxHP < WOUNDED_SHARE + 0.01
  end, 120)
  if third then Party.Hear("wound seen", 1) else Party.Tell("wound seen") end
  if third then os.execute("kill -9 " .. third) end
  -- The server sees the connection end, and the others hear of it.
  S.Until("the third player's heroes leaving", function() return not RoomStatic.GetPlayer(3).isActivated end, 10)
  Party.AwaitNotice("Moss (Rowan) has left", "shared_rejoin_left_" .. Launch.player)

  Party.SwitchHero()
  local pilot = Autopilot.Start(battle, { keepHero = true })
  S.Until("a kill without the third player", function() return battle.kills > 0 end, 120)
  pilot:Stop()
  local release = holdTheFight()
  awaitCalm()
  third = third and startThirdPlayer(2)
  S.Until("the third player's return", function() return RoomStatic.GetPlayer(3).isActivated end, 120)
  Party.AwaitNotice("Moss (Rowan) is back", "shared_rejoin_back_" .. Launch.player)
  Party.CheckAgreement("back")
  release()

  Party.FightToTheEnd(battle, { keepHero = true })
  Party.Hear("done", 3)
  if third then S.Until("the third player's exit", function() return not isRunning(third) end) end
end

local role = ({ firstLife, secondLife })[tonumber(os.getenv("QUILLMOOR_LIFE"))] or stayer
role()
