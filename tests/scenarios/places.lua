-- Every place that the title offers, visited as a player goes there: through the buttons, with keys and clicks, and
-- back to the title with Escape.
-- scenario: drawn --window 960x540

local S = require("support.scenario")
local Autopilot = require("battle.autopilot")
local Battle = require("battle.flow")

local title = S.Screen("ui.title")

local function hero() return RoomStatic.GetSelfPlayer() end

--- Where a point of the world is on the screen, through this camera.
local function screenPlace(camera, position)
  local point = camera:WorldToScreenPoint(position)
  return Vector2(point.x, point.y)
end

local function click(place)
  S.Touch(TouchPhase.Began, place)
  S.Touch(TouchPhase.Ended, place)
end

--- Picks the place from the title's list, and waits for the title to go.
local function choose(place)
  S.Tap(S.Screen("ui.title"):Find("Places"))
  S.Tap(S.Screen("ui.places"):Find(place))
  S.Until("the title to go", function() return not title:IsOpen() end)
end

local function checkHint(label, key)
  S.Check(label.object.activeInHierarchy, "the hint line is on show")
  S.Equal(label.text, Localization.Get(key), "the hint line")
  S.Check(#label.text > 20, "the hint line has a text of its own")
end

--- Returns the battle once it is fought, with its hint line on show.
local function enterBattle(place, scene, hint)
  choose(place)
  local battle = S.Until("the battle in " .. scene, function() return Battle.current end)
  S.Until("the fight in " .. scene, function() return battle.phase == "Fighting" end, 120)
  S.Equal(battle.options.scene, scene, "the scene")
  S.Check(RoomStatic.IsInBattleRoom(), "the room is there")
  checkHint(S.Screen("ui.guide"):Find("Hint/Label", Label), hint)
  return battle
end

--- Escape, the pause dialog's "Leave", and the result if there is one, lead back to the title.
local function leaveBattle(battle, resultHeading)
  S.Key(KeyCode.Escape)
  S.Tap(S.Screen("ui.dialog"):Find("No"))
  if resultHeading then
    local result = S.Screen("ui.result")
    S.Equal(result:Find("Heading", Label).text, resultHeading, "the result")
    S.Key(KeyCode.Escape)
  end
  S.Screen("ui.title")
  S.Until("the end of the battle", function() return battle.phase == "Over" and not Battle.current end)
  S.Check(not require("ui.result"):IsOpen() and not require("ui.loading"):IsOpen(), "only the title is on show")
end

local function flat(vector) return Vector3(vector.x, 0, vector.z) end

local heldKeys = {}
local function hold(key, isDown)
  if (heldKeys[key] or false) ~= isDown then Input.SendKey(key, isDown) end
  heldKeys[key] = isDown
end

--- Holds W, A, S and D, as the way from the hero to the spot lies in the view, until the hero is there or `arrived`
--- says so.
local function walkWithKeys(x, z, arrived)
  S.Until("the walk to " .. x .. ", " .. z, function()
    local way, view = flat(Vector3(x, 0, z) - hero().transform.position), GameMainCamera.Instance.camera.transform
    local isThere = way.magnitude < 0.4 or arrived and arrived()
    local right, ahead = Vector3.Dot(way, view.right), Vector3.Dot(way, flat(view.forward).normalized)
    local edge = 0.4 * way.magnitude
    hold(KeyCode.D, not isThere and right > edge)
    hold(KeyCode.A, not isThere and right < -edge)
    hold(KeyCode.W, not isThere and ahead > edge)
    hold(KeyCode.S, not isThere and ahead < -edge)
    return isThere
  end)
  S.Seconds(0.3)
end

local function isOnTitle()
  return title:IsOpen() and not require("ui.places"):IsOpen() and not require("ui.loading"):IsOpen()
end

-- The list closes with Escape, and leaves the title.
S.Tap(title:Find("Places"))
local places = S.Screen("ui.places")
S.Picture("places")
S.Key(KeyCode.Escape)
S.Check(not places:IsOpen() and title:IsOpen(), "Escape closes the list")

-- The arena, from the list as from Play.
local battle = enterBattle("Arena", "Arena", "Arena.Hint")
S.Until("the hero's entrance", function() return CharacterHelper.GetCurrentStateName(hero().object) == "Idle" end)
S.Key(KeyCode.J, 0.05)
S.Check(hero().isAttacking, "J attacks")
S.Picture("place_arena")
leaveBattle(battle, "Retreat")

--- The time that the result shows, in seconds.
local function shownTime()
  local minutes, seconds = S.Screen("ui.result"):Find("Time/Value", Label).text:match("^(%d+):(%d%d)$")
  return tonumber(minutes) * 60 + tonumber(seconds)
end

-- The barrow begins with a lesson that holds the game still. Escape pauses it there too, and the pause gives back the
-- stillness that it found. Then the hero walks with the keys to the chest, the gate's guards, the crossing, the keeper
-- and the beacon. The time spent there counts, the lesson's too.
battle = enterBattle("Barrow", "Barrow", "Barrow.Hint")
local cameAt = Time.unscaledNow
local mask = S.Find("Tutorials/Mask")
S.Equal(Time.scale, 0, "the time scale under the mask")
S.Seconds(4)
S.Key(KeyCode.Escape)
local dialog = S.Screen("ui.dialog")
S.Equal(dialog:Find("Heading", Label).text, "Paused", "the dialog of Escape")
S.Key(KeyCode.Escape)
S.Check(not dialog:IsOpen() and mask.activeSelf, "the pause has ended, and the lesson goes on")
S.Equal(Time.scale, 0, "the time scale under the mask, after a pause")
S.Picture("place_barrow")
S.Key(KeyCode.J, 0.05)
S.Check(not mask.activeSelf and Time.scale == 1, "J, the key of the attack, ends the lesson")
S.Until("that blow to break the pot", function() return battle.loot[1] end, 3)

walkWithKeys(2, 4.4)
local function isTipShown(text)
  for _, label in ipairs(S.Screen("ui.battle"):Find("Overhead"):GetComponentsInChildren(Label)) do
    if label.object.activeInHierarchy and label.text == text then return true end
  end
end
S.Until("the chest's tip", function() return isTipShown(Localization.Get("UIBattle_TreasureBoxTip_Openable")) end, 3)
S.Key(KeyCode.J, 0.05)
S.Until("the chest's reward", function() return battle.loot[2] end, 3)
S.Equal(battle.loot, { "pot 1", "chest 1" }, "the loot")

walkWithKeys(0, 9)
local function gateIsDown() return S.Find("BarrowGate/Doors").transform.position.y < -1.49 end
local pilot = Autopilot.Start(battle, { keepHero = true })
S.Until("the guards to fall and the gate to open", gateIsDown, 90)
pilot:Stop()
local story = require("ui.story")
walkWithKeys(0, 9) -- The fight may have ended behind a gatepost.
walkWithKeys(0, 16)
walkWithKeys(0, 24, function() return hero().transform.position.z > 40 end)

-- The keeper speaks, and the box says how to go on.
S.Until("the keeper's words", function() return story.dialogue end)
local next = story:Find("Speech/Box/Next", Label)
S.Check(next.object.activeInHierarchy, "the line on how to go on is on show")
S.Equal(next.text, Localization.Get("Story.Next"), "the line on how to go on")
S.Picture("place_barrow_keeper")
S.Key(KeyCode.Return)
S.Check(not story.dialogue and not story:Find("Speech").activeSelf, "Enter ends a dialogue")

-- A cutscene hides the screens, and would hide the question of a pause: Escape waits until it is over.
local stageEvents = S.Record("OnStageEvent", 1)
S.Until("the cutscene", function() return stageEvents[1] end)
S.Key(KeyCode.Escape)
S.Check(not dialog:IsOpen(), "no pause during a cutscene")
S.Until("the end of the cutscene, and of the stage", function() return battle.outcome end)
local stayed = Time.unscaledNow - cameAt
S.Equal(battle.outcome, "Won", "the outcome")
S.Equal(S.Screen("ui.result"):Find("Heading", Label).text, "Victory", "the result")
S.Near(shownTime(), stayed, 1.5, "the time of the barrow")
S.Key(KeyCode.Escape)
S.Until("the title", function() return title:IsOpen() and not Battle.current end)

-- The endless road.
battle = enterBattle("Road", "Road", "Road.Hint")
S.Until("the first wave", function()
  for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
    if fighter.faction ~= hero().faction and not fighter.isDead then return true end
  end
end)
local start = hero().transform.position
S.Key(KeyCode.W, 0.5)
S.Check((hero().transform.position - start).magnitude > 1, "W walks")
S.Picture("place_road")
leaveBattle(battle, "Retreat")

-- The village green: a click on the herbalist or a key sends the hero to a villager, the one on the island too, over
-- the water by raft, and back again. Leaving needs no result.
battle = enterBattle("Hub", "Hub", "Hub.Hint")
S.Until("the herbalist", function() return #CharacterHelper.QuerySceneTransforms("Herbalist/CharacterRoot/.") > 0 end)
local camera = GameMainCamera.Instance.camera
click(screenPlace(camera, S.Find("Herbalist").transform.position + Vector3(0, 1, 0)))
S.Until("the walk to the herbalist", function() return battle.visits[1] end)
S.Picture("place_hub")
S.Key(KeyCode.R)
S.Until("the walk to the hermit, across the water", function() return battle.visits[2] end)
S.Near((hero().transform.position - S.Find("Hermit").transform.position).magnitude, 0, 3, "the distance from him")
S.Check(hero().transform.position.z > S.Find("Jetty").transform.position.z, "the hero is on the island")
-- The hermit waits there, and is drawn: without him, the picture differs where he stands.
local hermit = S.Find("Hermit/CharacterRoot").transform
S.Equal(hermit.childCount, 1, "the hermit's figure")
local island = S.Picture("place_hub_island")
hermit:GetChild(0).object:SetActive(false)
local empty = S.Picture("place_hub_island_empty")
hermit:GetChild(0).object:SetActive(true)
local differs = 0
for height = 0.3, 1.8, 0.3 do
  local spot = screenPlace(camera, hermit.position + Vector3(0, height, 0))
  local a, b = island:GetPixel(spot.x, spot.y), empty:GetPixel(spot.x, spot.y)
  if math.abs(a.r - b.r) + math.abs(a.g - b.g) + math.abs(a.b - b.b) > 0.1 then differs = differs + 1 end
end
S.Check(differs >= 3, "the hermit is drawn where he stands, at " .. differs .. " of 6 heights")
S.Key(KeyCode.E)
S.Until("the walk back to the herbalist", function() return battle.visits[3] end)
S.Equal(battle.visits, { "Potions", "Riddles", "Potions" }, "the visits")
S.Near((hero().transform.position - S.Find("Herbalist").transform.position).magnitude, 0, 3, "the distance from her")
S.Equal(S.Screen("ui.guide"):Find("Banner/Label", Label).text, Localization.Get("Hub.Potions"), "what she offers")
leaveBattle(battle, nil)

-- The world map: a click flies to a stone and names it, Tab goes on to the next, and a drag and the keys move the view.
choose("Map")
local map = S.Screen("ui.map")
checkHint(map:Find("Hint/Label", Label), "Map.Hint")
local world, eye = WorldMap.current, S.Find("Eye"):GetComponent(Camera)
local circle = S.Find("Circle").transform
click(screenPlace(eye, circle.position))
local function isOver(stage) return (world.cameraRoot.position - stage.position).magnitude < 0.05 end
S.Until("the flight to the circle", function() return isOver(circle) end)
S.Equal(map:Find("Name", Label).text, "The stone circle", "the name of the place")
S.Picture("place_map")
S.Key(KeyCode.Tab)
S.Equal(map:Find("Name", Label).text, "The barrow", "the name of the next place")
S.Until("the flight to the barrow", function() return isOver(S.Find("Barrow").transform) end)
local before, shift = screenPlace(eye, circle.position), Vector2(Screen.width * 0.25, -Screen.height * 0.1)
S.Drag(map:Find("Drag"), shift)
S.Seconds(0.2)
local moved = screenPlace(eye, circle.position) - before
S.Near((moved - shift).magnitude, 0, 0.02 * Screen.width, "the distance between the pointer and the map after a drag")
local across = world.scrollBarH.value
S.Key(KeyCode.D, 0.5)
S.Check(world.scrollBarH.value > across + 0.1, "D moves the view east")
S.Key(KeyCode.Escape)
S.Until("the title", isOnTitle)
S.Check(not WorldMap.current, "the map has gone")

-- The dice board: Space and the button roll the die, and the token runs on.
choose("Board")
local board = S.Screen("ui.board")
checkHint(board:Find("Hint/Label", Label), "Board.Hint")
local dungeon = Dungeon.current
local function squareOf() return board.square end
S.Key(KeyCode.Space)
S.Until("the first roll", function() return not board.isRolling end)
local first = squareOf()
S.Check(first >= 1 and first <= 3, "the token has run one to three squares")
S.Near((dungeon.player.position - dungeon.slotRoot:GetChild(first).position).magnitude, 0, 0.01, "the token's place")
S.Tap(board:Find("Roll"))
S.Until("the second roll", function() return not board.isRolling end)
S.Check(squareOf() > first, "the button rolls too")

-- A chest is laid on two squares of each way round, and a roll of three can pass both: the token goes on until it has
-- stopped on one. Its chest goes from the board, and the line counts it.
local function chestsOnTheBoard()
  local chests = {}
  for square = 0, dungeon.slotRoot.childCount - 1 do
    if dungeon.slotRoot:GetChild(square).childCount > 1 then chests[square] = true end
  end
  return chests
end
local function count(set)
  local total = 0
  for _ in pairs(set) do total = total + 1 end
  return total
end
local found, rolls = board.chests, 0
while board.chests == found and rolls < 40 do
  local before = chestsOnTheBoard()
  S.Key(KeyCode.Space)
  S.Until("the roll", function() return not board.isRolling end)
  rolls = rolls + 1
  S.Frames(2)
  if board.chests > found then
    S.Check(before[squareOf()], "the token stopped on a chest")
    S.Check(not chestsOnTheBoard()[squareOf()], "that chest has gone from the board")
    S.Equal(count(chestsOnTheBoard()), count(before) - 1, "the chests on the board after one is taken")
  end
end
S.Equal(board.chests, found + 1, "the chests found in " .. rolls .. " more rolls")
S.Equal(board:Find("Result", Label).text, "A chest! " .. board.chests .. " found so far", "the line on the chest")
S.Picture("place_board")
S.Key(KeyCode.Escape)
S.Until("the title", isOnTitle)
S.Check(not Dungeon.current, "the board has gone")
