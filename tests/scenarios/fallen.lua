-- The partners' portraits tell the living from the fallen until they rise, and calling a fallen hero says why nothing
-- happens.
-- scenario: drawn

local Arena = require("support.arena")
local Guide = require("ui.guide")
local Hud = require("ui.battle")
local S = require("support.scenario")

local function portraitOf(hero) return Hud.controls.heroes[hero.heroSlotIndex - 1].transform end
local BAR_WIDTH = 62

--- Whether the portrait's bar is green at `along` (0 to 1) of its length.
local function isGreenAt(picture, hero, along)
  local bar = portraitOf(hero):Find("HP/Progress")
  local point = bar:TransformPoint(Vector3((along - 0.5) * BAR_WIDTH, 0, 0))
  local spot = WidgetTools.FindCameraForLayer(bar.object.layer):WorldToScreenPoint(point)
  local colour = picture:GetPixel(spot.x, spot.y)
  return colour.g > 1.3 * colour.r and colour.g > 1.2 * colour.b and colour.g > 0.15
end
local function isMarked(hero) return portraitOf(hero):Find("Fallen").object.activeSelf end
local function notice() return Guide:Find("Notice/Label", Label).text, Guide:Find("Notice", Panel).alpha end

local function benched()
  local heroes = {}
  for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do
    if hero.heroSlotIndex > 1 then table.insert(heroes, hero) end
  end
  return heroes
end

--- Each portrait shows its hero's health, and a skull once the hero has fallen. No hero's health is near a tenth
--- or nine tenths.
local function checkPortraits(when)
  local picture = S.Picture("fallen_" .. when:gsub(" ", "_"))
  for _, hero in ipairs(benched()) do
    local health = hero.curHP / hero.maxHP
    for _, along in ipairs({ 0.1, 0.9 }) do
      S.Equal(isGreenAt(picture, hero, along), health > along, string.format("%s's bar at %.1f %s", hero.name, along, when))
    end
    S.Equal(isMarked(hero), hero.isDead, hero.name .. "'s skull " .. when)
  end
end

--- Fells the hero on the field from well above half its health, and waits for the next one to take over.
local function fell()
  local hero = RoomStatic.GetSelfPlayer()
  hero.curHP = hero.maxHP * 0.7
  S.Frames(2)
  hero:Kill()
  S.Until("the fall of " .. hero.name, function() return hero.isDead end)
  return hero
end

-- The names that the portraits show, which are not those of the heroes' templates.
local SHOWN_NAMES = { "Rowan of the Ford", "Ember the Bright", "Wren Farsight" } -- by hero id
local function shownName(hero) return SHOWN_NAMES[hero.heroID] end
local function portraitName() return Hud:Find("Frame/Party/Hero/Name", Label).text end

Arena.Enter()
for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do CharacterHelper.GetPlayerLuaInfo(hero).name = shownName(hero) end
S.Until("the first wave", function() return #Arena.Monsters() > 0 end)
UpdateBeat:Add(function()
  for _, monster in ipairs(RoomStatic.IsInBattleRoom() and Arena.Monsters() or {}) do monster.object:SetActive(false) end
end)

local waiting = benched()[1]
waiting.curHP = waiting.maxHP * 0.4
S.Frames(2)
checkPortraits("while all stand")

local first = fell()
S.Until("the next hero", function() return Arena.HeroState() == "Idle" end)
S.Equal(portraitName(), shownName(RoomStatic.GetSelfPlayer()), "the name on the portrait")
checkPortraits("after the first fall")
local second = fell()
S.Until("the last hero", function() return Arena.HeroState() == "Idle" end)
checkPortraits("after the second fall")

-- Tab finds no one to call, and says so; so does a tap on the portrait.
S.Equal(select(2, notice()), 0, "the notice before a call")
local last = RoomStatic.GetSelfPlayer()
S.Key(KeyCode.Tab, 0.05)
S.Equal(RoomStatic.GetSelfPlayer(), last, "the hero after Tab")
local said = notice()
S.Check(said == shownName(first) .. " has fallen and cannot take the field"
  or said == shownName(second) .. " has fallen and cannot take the field", "the notice names a fallen hero: " .. said)
S.Seconds(0.5)
S.Check(select(2, notice()) > 0.9, "the notice is on show")
S.Picture("fallen_notice")
S.Seconds(3)
S.Equal(select(2, notice()), 0, "the notice after a while")

S.Tap(portraitOf(first).object)
S.Equal(RoomStatic.GetSelfPlayer(), last, "the hero after a tap")
S.Equal(notice(), shownName(first) .. " has fallen and cannot take the field", "the notice after a tap")

fell()
local dialog = require("ui.dialog")
S.Until("the question", function() return dialog:IsOpen() end)
S.Seconds(0.5)
checkPortraits("when all have fallen")
S.Equal(select(2, notice()), 0, "the notice under the question")

-- Risen, they are all whole again.
S.Tap(dialog:Find("Yes"))
S.Frames(2)
checkPortraits("after rising")
S.Key(KeyCode.Escape)
S.Tap(S.Screen("ui.dialog"):Find("No"))
Arena.Leave("Retreat")
