-- A partner whose connection ends, as when its window is closed, leaves the host's battle at once, and the fight goes on
-- without its heroes, their pet and the spirit that they called. It comes back, and steps in again; both of the players
-- who stayed, the host and the third, are told of both on their screens, by player and hero. Then the host leaves, and
-- the others hear that, not of a defeat. The pet was asked for before the others had their rooms, and before the third
-- had even logged in.
-- scenario: drawn realtime --players 3

local S = require("support.scenario")
local Arena = require("support.arena")
local Autopilot = require("battle.autopilot")
local Battle = require("battle.flow")
local Data = require("battle.data")
local Launch = require("core.launch")
local Party = require("support.party")
local Shared = require("battle.shared")

local PARTNER = 2
local PLAYERS = 3
local NOTICE_TIME = 1 -- seconds in which the others must hear of it
local CALLS = { "CallEmber", "CallWren", "CallRowan" } -- by hero id: the move that calls a spirit

--- The spirits that the player's heroes have called, as long as a foe can find them.
local function spiritsOf(playerID)
  local spirits = {}
  for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
    local owner = character.className == "Puppet" and character:IsValid() and character.owner
    if owner and owner:GetComponent(Player).playerID == playerID then table.insert(spirits, character) end
  end
  return spirits
end

local function ownedBy(character, playerID)
  local player = character and character:GetComponent(Player)
  return player ~= nil and player.playerID == playerID
end

--- The guardian pets in sight that the player's heroes have.
local function petsOf(playerID)
  local pets = {}
  for _, pet in ipairs(SceneObject.FindComponents("GuardianPet", false)) do
    if ownedBy(pet.owner, playerID) then table.insert(pets, pet) end
  end
  return pets
end

--- Nothing may find a hero that has left: no search, no monster's lock, no place on the field, and no pet of its.
local function checkGone(playerID)
  for _, hero in ipairs(RoomStatic.GetPlayers(playerID)) do
    S.Check(not hero.isActivated and not hero:IsValid(), hero.name .. " has left the field")
  end
  for _, monster in ipairs(Arena.Monsters()) do
    S.Check(not ownedBy(monster:GetLockingTarget(), playerID), monster.name .. " holds on to no hero that has left")
  end
  S.Equal(#petsOf(playerID), 0, "the pets in sight of the heroes who have left")
end

--- Every player began with Rowan: the notice must not read as if this player's own hero had gone.
local function awaitLeaving()
  Party.Hear("leaving", PARTNER)
  S.Until("the partner's heroes leaving", function() return not RoomStatic.GetPlayer(PARTNER).isActivated end, NOTICE_TIME)
  Party.AwaitNotice("Player 2 (Rowan) has left", "shared_leave_left_" .. Launch.player)
end

local function awaitReturn()
  S.Until("the partner's return", function() return RoomStatic.GetPlayer(PARTNER).isActivated end, 120)
  Party.AwaitNotice("Player 2 (Rowan) is back", "shared_leave_back_" .. Launch.player)
  S.Until("the partner's hero on the field", function() return RoomStatic.GetPlayer(PARTNER):IsValid() end)
end

local function host(battle)
  S.Until("the partner's pet", function() return #petsOf(PARTNER) == 1 end, 5)
  Party.Tell("pet seen")
  Party.Hear("calling", PARTNER)
  S.Until("the partner's spirit", function() return #spiritsOf(PARTNER) > 0 end, 4)
  Party.Tell("spirit seen")
  awaitLeaving()
  -- It lives on its player's clock, which has stopped.
  S.Until("the partner's spirit going", function() return #spiritsOf(PARTNER) == 0 end, NOTICE_TIME)
  checkGone(PARTNER)

  local kills = battle.kills
  local pilot = Autopilot.Start(battle, { keepHero = true })
  S.Until("a kill without the partner", function() return battle.kills > kills end, 120)
  pilot:Stop()
  S.Equal(battle.outcome, nil, "the outcome without the partner")
  checkGone(PARTNER)
  Party.Tell("checked")

  awaitReturn()
  Party.Hear("back", PARTNER)
  S.Seconds(1)
  S.Equal(#petsOf(PARTNER), 1, "the partner's pets in sight once it is back")

  battle:End("Left")
  S.Until("the end", function() return battle.phase == "Over" end)
end

local function partner(battle)
  Party.Hear("pet seen", 1)
  local hero = RoomStatic.GetSelfPlayer()
  hero:ChangeStateByName(CALLS[hero.heroID])
  Party.Tell("calling")
  Party.Hear("spirit seen", 1)
  -- Not a word to the game server: the connection just ends.
  Party.Tell("leaving")
  battle.party.server:Disconnect()
  S.Until("the end", function() return battle.phase == "Over" end)

  Party.Hear("checked", 1)
  local ends = S.Record("OnBattleEnd", 1)
  local again = Party.Start({ line = "good", playerCount = PLAYERS, again = true })
  S.Check(again.party.hasRejoined, "the partner has come back to the same battle")
  local hero = RoomStatic.GetSelfPlayer()
  S.Until("the hero's return", function() return CharacterHelper.IsMaster(hero.name) end)
  Party.Tell("back")

  S.Until("the host's leaving", function() return again.outcome end, 60)
  S.Equal(again.outcome, "HostLeft", "the outcome")
  S.Until("the end", function() return again.phase == "Over" end)
  S.Equal(ends, { { 8 } }, "the battle's result code, which is no loss")
end

--- The third player looks on, and sees and hears what the host does.
local function onlooker(battle)
  local ends = S.Record("OnBattleEnd", 1)
  S.Until("the partner's pet", function() return #petsOf(PARTNER) == 1 end, 5)
  awaitLeaving()
  awaitReturn()
  S.Until("the host's leaving", function() return battle.outcome end, 60)
  S.Equal(battle.outcome, "HostLeft", "the outcome")
  S.Until("the end", function() return battle.phase == "Over" end)
  S.Equal(ends, { { 8 } }, "the battle's result code, which is no loss")
end

--- The others load slowly, so that the partner asks for its pet before they have a room to put it in. The pet must
--- still come, once its owner does.
local function loadAfterThePartnersPet()
  local load = Data.Load
  Data.Load = function(done)
    Data.Load = load
    Party.Hear("pet asked", PARTNER)
    S.Until("the partner's pet request, before this client has its room", function()
      return #Battle.current.earlyPets > 0
    end)
    load(done)
  end
end

--- The third is slower still: the partner's pet comes between its join and its login, before it has loaded anything.
local function logInAfterThePartnersPet()
  local logIn = Shared.LogIn
  Shared.LogIn = function(party, port)
    Shared.LogIn = logIn
    local heard = false
    party.server:On("roomOnGuardianPet", function() heard = true end)
    Party.Hear("pet asked", PARTNER)
    S.Until("the partner's pet request, before this client has logged in", function() return heard end)
    return logIn(party, port)
  end
end

if Launch.player == PARTNER then
  Tasks.Start(function()
    S.Until("the partner's hero", function() return RoomStatic.GetSelfPlayer() end, 240)
    Party.Tell("pet asked")
  end)
elseif Launch.player == 1 then
  loadAfterThePartnersPet()
else
  logInAfterThePartnersPet()
end
local battle = Party.Start({ line = "good", playerCount = PLAYERS })
S.Until("the first wave", function() return #Arena.Monsters() > 0 end, 120)
Party.Exchange("fighting")
local role = ({ host, partner })[Launch.player] or onlooker
role(battle)
