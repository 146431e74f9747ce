-- The sample battle as a player goes through it. Each play is shared by a headless and a drawn scenario.

local Autopilot = require("battle.autopilot")
local Battle = require("battle.flow")
local Hud = require("ui.battle")
local S = require("support.scenario")

local Arena = {}

local BATTLE_PATIENCE = 300 -- seconds

--- Presses Play, and returns the battle once the hero can be steered.
function Arena.Enter()
  S.Tap(S.Screen("ui.title"):Find("Play"))
  local battle = S.Until("the battle", function() return Battle.current end)
  S.Until("the fight", function() return battle.phase == "Fighting" end)
  S.Until("the hero's entrance", function() return Arena.HeroState() == "Idle" end)
  return battle
end

--- Checks the result screen, and goes on to the title.
function Arena.Leave(heading)
  local result = S.Screen("ui.result")
  S.Until("the end of the loading", function() return not require("ui.loading"):IsOpen() end)
  S.Equal(result:Find("Heading", Label).text, heading, "the result")
  S.Check(not RoomStatic.IsInBattleRoom(), "the room has gone")
  S.Equal(Time.scale, 1, "the time scale")
  S.Picture("result")
  S.Tap(result:Find("Continue"))
  S.Screen("ui.title")
  S.Until("the result's end", function() return not result:IsOpen() end)
end

function Arena.HeroState() return CharacterHelper.GetCurrentStateName(RoomStatic.GetSelfPlayer().object) end

function Arena.Monsters()
  local monsters = {}
  for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
    if character.className == "Monster" and not character.isDead then table.insert(monsters, character) end
  end
  return monsters
end

--- Waits for the battle to be won. If it is not, the failure tells where everyone stands.
function Arena.AwaitVictory(battle)
  Tasks.WaitUntil(function() return battle.outcome or battle.seconds > BATTLE_PATIENCE end)
  if battle.outcome == "Won" then return end

  local lines = { string.format("no victory after %d kills, but %s", battle.kills, battle.outcome or "a stalemate") }
  for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
    local state, place = CharacterHelper.GetCurrentStateName(character.object), tostring(character.transform.position)
    table.insert(lines, string.format("  %s: %.0f HP, %s at %s", character.name, character.curHP, state, place))
  end
  error(table.concat(lines, "\n"), 2)
end

--- Its labels lie beside it, and are named by their count.
local function showsNumber(hudText)
  for _, label in ipairs(hudText.isVisible and hudText.transform.parent:GetComponentsInChildren(Label) or {}) do
    if label.enabled and label.name:find("^%d+$") and label.text:find("%d") then return true end
  end
end

--- Gives a table that gains a key for each kind of thing that happens, and for each class of character that is there.
local function watch()
  local seen, watched = {}, {}
  MessengerLuaHelper.AddListener("OnCharacterDamaged", 3, function(attacker, victim)
    if attacker then seen[attacker.className .. " hit " .. victim.className] = true end
  end)
  MessengerLuaHelper.AddListener("OnSelfPlayerDodge", 0, function() seen["a dodge"] = true end)
  MessengerLuaHelper.AddListener("OnSelfPlayerSwitched2", 2, function() seen["a switch"] = true end)

  local function watchEffects(character)
    character.onBuffAdded = character.onBuffAdded + function() seen["an effect began"] = true end
    character.onBuffRemoved = character.onBuffRemoved + function()
      if not character.isDead and not Battle.current.outcome then seen["an effect expired"] = true end
    end
  end

  Tasks.Start(function()
    while not Battle.current.outcome do
      for _, character in ipairs(RoomStatic.GetFightableCharacters()) do
        seen[character.className] = true
        if CharacterHelper.IsBoss(character) then seen["the boss"] = true end
        if not watched[character] then watchEffects(character) end
        watched[character] = true
        -- Nothing stuns but Rowan's wave, and that move has no attack box.
        if character:ContainsStatusEffect("Stun") then seen["a projectile hit"] = true end
        local place = character.transform.position
        if place.y < -0.2 or place.x ^ 2 + place.z ^ 2 > 15 ^ 2 then Log.Error(character.name .. " has left the arena") end
      end
      for _, text in ipairs(seen["a damage text"] and {} or SceneObject.FindComponents("HUDText", false)) do
        seen["a damage text"] = seen["a damage text"] or showsNumber(text)
      end
      S.Frames(3)
    end
  end)
  return seen
end

--- Brings about, one by one, all that a battle must show, so that none of it is left to the luck of the fight.
local function playTheOpening(seen)
  local function await(what, control)
    S.Until(what, function()
      if control and not seen[what] then S.Tap(control) end
      return seen[what]
    end)
  end

  S.Until("the pet", function() return #SceneObject.FindComponents("GuardianPet", false) == 1 end)
  await("Monster hit Player")
  await("a projectile hit", Hud.controls.skills[1])
  for _, what in ipairs({ "Player hit Monster", "a damage text", "an effect began", "an effect expired" }) do await(what) end
  await("Puppet", Hud.controls.skills[4])
  await("a dodge", Hud.controls.dodge)
  await("a switch", Hud.controls.heroes[1])
end

function Arena.Win()
  local spawned, died = S.Record("OnMonsterInit", 3), S.Record("OnMonsterDead", 3)
  local winCameras = S.Record("OnPlayWinCamera", 1)
  local battle = Arena.Enter()
  S.Picture("battle_start")

  local seen = watch()
  playTheOpening(seen)
  Autopilot.Start(battle)
  S.Until("the first kill", function() return #died > 0 end)
  S.Picture("battle_wave")
  S.Until("the boss", function() return seen["the boss"] or battle.seconds > BATTLE_PATIENCE end, BATTLE_PATIENCE)
  S.Seconds(4)
  S.Picture("battle_boss")
  Arena.AwaitVictory(battle)

  S.Until("the win camera", function() return #winCameras == 1 end)
  S.Equal(Arena.HeroState(), "Win", "the hero's state")
  S.Seconds(1.5)
  S.Picture("battle_won")
  Arena.Leave("Victory")
  S.Check(#spawned > 3, "monsters spawned")
  S.Equal(#died, #spawned, "the number of monsters that died")
  S.Equal(battle.kills, #spawned, "the result's kills")
  S.Check(#battle.rewards > 0, "a reward was reported")
end

--- Leaves the heroes to the monsters, with so little health that one blow fells each.
local function fall()
  local dialog = require("ui.dialog")
  S.Until("the last hero's fall", function()
    for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do
      if hero.curHP > 1 then hero.curHP = 1 end
    end
    return dialog:IsOpen()
  end, BATTLE_PATIENCE)
  for slot = 1, 3 do S.Check(CharacterHelper.IsHeroDead(slot), "hero " .. slot .. " is dead") end
  S.Equal(S.Screen("ui.dialog").topic, "Fallen", "the question")
  return dialog
end

function Arena.Lose()
  local failures = S.Record("OnStageFail", 0)
  local battle = Arena.Enter()
  local dialog = fall()
  S.Picture("defeat_fallen")

  -- A blow that is already under way would hurt the hero as it rises.
  S.Until("the monsters' rest", function()
    for _, monster in ipairs(Arena.Monsters()) do
      if monster.isAttacking or #monster.projectileList > 0 then return false end
    end
    return true
  end)
  S.Tap(dialog:Find("Yes"))
  for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do
    S.Check(not hero.isDead and hero.curHP == hero.maxHP, hero.name .. " is whole again")
  end
  local pilot = Autopilot.Start(battle, { keepHero = true })
  local blows = S.Record("OnSelfPlayerAttacking", 1)
  S.Until("a blow of the risen hero", function() return #blows > 0 end)
  S.Picture("defeat_risen")
  pilot:Stop()

  S.Tap(fall():Find("No"))
  Arena.Leave("Defeat")
  S.Equal({ #failures, battle.relives, battle.outcome }, { 1, 1, "Lost" }, "the failures, relives and outcome")
end

return Arena
