-- Damage numbers over a crowd and over the boss: each stands in front of the plates, clear of the other numbers, below
-- the purpose line and the boss's name wherever those are drawn, and big enough to read.
-- scenario: drawn --window 960x540

local Arena = require("support.arena")
local Battle = require("battle.flow")
local Hud = require("ui.battle")
local Layout = require("support.layout")
local S = require("support.scenario")

local SMALL_SHARE = 0.1 -- of the smaller of two numbers, the most that the other may cover
local WATCH = 1.0 -- seconds of each sweep's numbers that are looked at, frame by frame

S.Screen("ui.title"):Close()
local battle = Battle.Start({ scene = "Arena", battleConfig = "Night", hint = "Arena.Hint" })
S.Until("the first wave", function() return battle.phase == "Fighting" and #Arena.Monsters() == 4 end)
local guide = S.Screen("ui.guide")
local hero = RoomStatic.GetSelfPlayer()

--- Keeps the monsters where they are put, and alive however often they are hit.
local function hold(monsters)
  for _, monster in ipairs(monsters) do
    monster:UpdateAttributes({ maxHP = 1e6 })
    monster:LockCharacterAI(true)
  end
  return monsters
end

local function overlap(a, b)
  return math.max(0, math.min(a.right, b.right) - math.max(a.left, b.left))
    * math.max(0, math.min(a.top, b.top) - math.max(a.bottom, b.bottom))
end

local function size(area) return (area.right - area.left) * (area.top - area.bottom) end

local function describe(area)
  return string.format("%s at (%.0f, %.0f to %.0f, %.0f)", area.name, area.left, area.bottom, area.right, area.top)
end

--- The depth of the deepest part of a head plate's bar.
local function deepestPlate()
  local deepest = -math.huge
  for _, sprite in ipairs(Hud:Find("Overhead"):GetComponentsInChildren(Sprite)) do
    if sprite.name == "HP" or sprite.transform.parent.name == "HP" then deepest = math.max(deepest, sprite.depth) end
  end
  return deepest
end

--- Checks every number drawn in the last frame of the sweep `name`, and gives how many there are and the highest top
--- among them.
local function checkNumbers(name)
  local numbers, plates, highest = Layout.CheckNumbers(guide, true), deepestPlate(), -math.huge
  S.Check(plates > -math.huge, "the plates are drawn")
  for index, number in ipairs(numbers) do
    highest = math.max(highest, number.top)
    S.Check(number.widget.depth > plates, describe(number) .. " is drawn in front of the plates")
    for other = index + 1, #numbers do
      local shared = overlap(number, numbers[other]) / math.min(size(number), size(numbers[other]))
      S.Check(shared <= SMALL_SHARE, string.format("%s: %s and %s share %.0f%% of the smaller", name,
        describe(number), describe(numbers[other]), shared * 100))
    end
  end
  return #numbers, highest
end

local damaged = S.Record("OnCharacterDamaged", 3)

--- Three sweeps of the hero's area skill over the foes where `place` puts them, each watched frame by frame until its
--- numbers have risen and begun to fade; at some moment of each, at least `least` numbers must be drawn at once. Gives
--- the highest top of a number that was drawn.
local function sweep(name, foes, place, least)
  hero.moveAgent:Teleport(Vector3(0, 0, -4))
  for index, monster in ipairs(foes) do monster.moveAgent:Teleport(place(index)) end
  GameMainCamera.Instance:ResetToInitPosition()
  S.Seconds(0.5)
  local highest = -math.huge
  for round = 1, 3 do
    local before = #damaged
    hero:ChangeStateByName("Area")
    S.Until("the sweep's hits", function() return #damaged >= before + #foes end, 4)
    local most, start, pictured = 0, Time.unscaledNow, false
    while Time.unscaledNow - start < WATCH do
      -- As drawn: after the texts of all characters have been parted.
      Tasks.WaitEndOfFrame()
      local count, top = checkNumbers(name .. " " .. round)
      most, highest = math.max(most, count), math.max(highest, top)
      if count >= least and not pictured and Time.unscaledNow - start > 0.15 then
        S.Picture(name .. "_" .. round)
        pictured = true
      end
      S.Frames(1)
    end
    S.Check(most >= least, string.format("%s %d: %d numbers were drawn at once, and at least %d should be", name, round,
      most, least))
    S.Until("the hero's rest", function() return hero:GetCurrentStateName() == "Idle" end)
  end
  return highest
end

--- The layout may put a part of the screen anywhere: this brings `widget` down by its anchors until the bottom of what
--- `drawn` drew lies `units` below `height`, in pixels of the picture, and gives the function that puts it back.
local function lower(widget, drawn, height, units)
  local unitsPerPixel = widget:GetComponentInParent(WidgetRoot).activeHeight / Screen.height
  local by = math.floor((Layout.Drawn(drawn).bottom - height) * unitsPerPixel) + units
  local top, bottom = widget.topAnchor, widget.bottomAnchor
  local oldTop, oldBottom = top.absolute, bottom.absolute
  top.absolute, bottom.absolute = oldTop - by, oldBottom - by
  widget.topAnchor, widget.bottomAnchor = top, bottom
  S.Frames(2)
  S.Check(Layout.Drawn(drawn).bottom < height, drawn.object.name .. " comes down into the numbers' way")
  return function()
    top.absolute, bottom.absolute = oldTop, oldBottom
    widget.topAnchor, widget.bottomAnchor = top, bottom
    S.Frames(2)
  end
end

-- Shoulder to shoulder in front of the hero, where one sweep hits them all; then one behind the other, so that the
-- numbers of those in front rise past the plates of those behind.
local crowd = hold(Arena.Monsters())
local function shoulderToShoulder(index) return Vector3((index - 2.5) * 0.55, 0, -1.8) end
local highest = sweep("texts_crowd", crowd, shoulderToShoulder, #crowd)
sweep("texts_file", crowd, function(index) return Vector3((index % 2 - 0.5) * 0.4, 0, -2.9 + index * 0.45) end, #crowd)

-- The purpose line comes down into the way of the rising numbers, which must then stay below it.
local purposeLine = guide:Find("Hint"):GetComponent(Widget)
local restore = lower(purposeLine, purposeLine, highest, 12)
sweep("texts_low_line", crowd, shoulderToShoulder, #crowd)
restore()

-- The boss, whose name and bar stand at the top of the screen: his own numbers, stacked one above the other.
S.Until("the boss's bar", function()
  if Hud:Find("Frame/Top/Boss").activeInHierarchy then return true end
  for _, monster in ipairs(Arena.Monsters()) do
    if not CharacterHelper.IsBoss(monster) then monster:Kill() end
  end
end, 120)
local boss = hold(Arena.Monsters())
S.Equal(#boss, 1, "the monsters with the boss")
local inFront = function() return Vector3(0, 0, -1.5) end
highest = sweep("texts_boss", boss, inFront, 2)
restore = lower(Hud:Find("Frame/Top"):GetComponent(Widget), Hud:Find("Frame/Top/Boss/Name", Label), highest, 12)
sweep("texts_boss_low", boss, inFront, 2)
restore()
