-- The barrow, from its first lesson to its cutscene, played with touches alone.
-- scenario: drawn --window 640x360

local S = require("support.scenario")
local Autopilot = require("battle.autopilot")
local Barrow = require("battle.barrow")
local Fingers = require("battle.fingers")
local Hud = require("ui.battle")

local fingers = Fingers.New()

local function hero() return RoomStatic.GetSelfPlayer() end
local function flat(vector) return Vector3(vector.x, 0, vector.z) end
local function gateIsDown() return S.Find("BarrowGate/Doors").transform.position.y < -1.49 end
local function isPaused() return RoomStatic.IsLockingCharactersAI() end

--- Walks until the hero is there, or until `arrived` says so.
local function walkTo(x, z, arrived)
  S.Until("the walk to " .. x .. ", " .. z, function()
    local way, view = flat(Vector3(x, 0, z) - hero().transform.position), GameMainCamera.Instance.camera.transform
    fingers:Steer(Vector3.Dot(way, view.right), Vector3.Dot(way, flat(view.forward).normalized))
    return way.magnitude < 0.4 or arrived and arrived()
  end)
  fingers:LiftAll()
  S.Seconds(0.3)
end

local handlers, stageEvents = S.Record("OnEventExecute", 1), S.Record("OnStageEvent", 1)
local offers = S.Record("OnInteractiveObjectUpdated", 1)
S.Screen("ui.title"):Close()
local battle = Barrow.Start()

-- The mask freezes the game, and only the attack button takes a touch.
local mask = S.Find("Tutorials/Mask")
S.Equal(Time.scale, 0, "the time scale under the mask")
S.Frames(3)
S.Picture("stage_tutorial")
S.Tap(Hud.controls.dodge)
S.Check(mask.activeSelf and Time.scale == 0, "a touch beside the hole changes nothing")
S.Tap(Hud.controls.attack)
S.Check(not mask.activeSelf and Time.scale == 1, "the guided touch ends the lesson")
S.Until("that touch's blow to break the pot", function() return battle.loot[1] end, 3)
S.Seconds(1)
S.Near(S.Find("Pot/Clay").transform.localScale.y, 0.08, 0.01, "the height of the shards")

-- The chest is offered to a hero who stands beside its long side, not only in front of it. The way there keeps clear
-- of its reach.
local chest = S.Find("ChestPlace").transform
local function fromChest() return flat(hero().transform.position - chest.position).magnitude end
local side = chest.position + chest.right * 3.4
walkTo(0, 7)
walkTo(side.x, side.z)
S.Equal(offers, {}, "what is on offer far from the chest")
walkTo(chest.position.x, chest.position.z, function() return fromChest() <= 2.7 end)
S.Check(fromChest() > 2.4, "the hero stands a stride beside the chest")
S.Until("the chest's offer", function() return #offers > 0 end, 1)
walkTo(2, 4.4)
S.Equal(offers, { { "TreasureBox" } }, "what is on offer")
S.Picture("stage_chest")
S.Tap(Hud.controls.attack)
S.Until("the chest's reward", function() return battle.loot[2] end, 3)
S.Equal(battle.loot, { "pot 1", "chest 1" }, "the loot")

-- The gate stays shut until its guards have fallen.
walkTo(0, 9)
S.Check(not gateIsDown(), "the gate is shut")
local pilot = Autopilot.Start(battle, { keepHero = true })
S.Until("the gate to open", gateIsDown, 90)
pilot:Stop()
S.Equal(battle.kills, 4, "the kills")
walkTo(0, 9) -- The fight may have ended behind a gatepost.
walkTo(0, 16)
S.Picture("stage_gate")
walkTo(0, 24, isPaused)

local story = require("ui.story")
S.Until("the dialogue", function() return story.dialogue end)
S.Near(hero().transform.position.z, 69, 1, "the hero's place after the transfer")
S.Check(isPaused(), "a dialogue pauses the room")
S.Picture("stage_dialogue")
S.Tap(story:Find("Speech/Box"))
S.Check(not isPaused(), "its end resumes the room")
S.Equal(handlers, { { "Kindling" } }, "the handlers that have run")

local gui = Quillmoor.GameManager.Instance.GUI
S.Until("the cutscene", function() return stageEvents[1] end)
S.Check(isPaused() and not gui.activeSelf, "a cutscene pauses the room and hides the GUI")
S.Seconds(1.8)
S.Picture("stage_cutscene")
S.Until("its end", function() return stageEvents[2] end)
S.Equal(stageEvents, { { "CutsceneStarted:Beacon" }, { "CutsceneCompleted:Beacon" } }, "the stage events")
S.Check(not isPaused() and gui.activeSelf, "the room and the GUI are back")

S.Until("the end of the battle", function() return battle.phase == "Over" end)
S.Equal(battle.outcome, "Won")
