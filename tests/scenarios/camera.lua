-- A drag anywhere off the controls turns the battle camera: with the mouse, and with a second finger while the first
-- steers. The controls under it still take their own touches.

local Arena = require("support.arena")
local Hud = require("ui.battle")
local S = require("support.scenario")

local STEERING_FINGER, TURNING_FINGER = 30, 31
local DEGREES_PER_PIXEL = 0.4 * 0.25 -- the rotator's factor across, times the camera's speed of yaw

Arena.Enter()
local function hero() return RoomStatic.GetSelfPlayer() end
local function yaw() return GameMainCamera.Instance.camera.transform.eulerAngles.y end
local function turnSince(start) return (yaw() - start + 540) % 360 - 180 end

-- With no monster about, nothing else turns the camera.
S.Until("the first wave", function() return #Arena.Monsters() > 0 end)
UpdateBeat:Add(function()
  for _, monster in ipairs(RoomStatic.IsInBattleRoom() and Arena.Monsters() or {}) do monster.object:SetActive(false) end
end)
S.Seconds(1)

-- Well clear of the joystick, the buttons and the party.
local open = Vector2(Screen.width * 0.6, Screen.height * 0.7)

--- Drags with the mouse, or with the finger of this id.
local function drag(finger, from, offset)
  local function touch(phase, place)
    if finger == "mouse" then
      Input.SendMouseMove(place)
      if phase ~= TouchPhase.Moved then Input.SendMouseButton(0, phase == TouchPhase.Began) end
    else
      Input.SendTouch(finger, phase, place)
    end
    S.Frames(2)
  end
  touch(TouchPhase.Began, from)
  for step = 1, 4 do touch(TouchPhase.Moved, from + offset * (step / 4)) end
  touch(TouchPhase.Ended, from + offset)
end

local start = yaw()
drag("mouse", open, Vector2(-300, 0))
S.Seconds(1.5)
S.Near(turnSince(start), -300 * DEGREES_PER_PIXEL, 1, "the turn of a mouse drag to the left")

start = yaw()
drag(TURNING_FINGER, open, Vector2(200, 0))
S.Seconds(1.5)
S.Near(turnSince(start), 200 * DEGREES_PER_PIXEL, 1, "the turn of a finger's drag to the right")

-- The first finger runs the hero forward; a second one turns the camera, and the run goes on, now the camera's way.
local stick = S.PlaceOf(Hud.controls.joystick)
Input.SendTouch(STEERING_FINGER, TouchPhase.Began, stick)
S.Frames(2)
Input.SendTouch(STEERING_FINGER, TouchPhase.Moved, stick + Vector2(0, Screen.height * 0.09))
S.Until("the run", function() return Arena.HeroState() == "Run" end)

start = yaw()
drag(TURNING_FINGER, open, Vector2(250, 0))
S.Seconds(1.5)
S.Near(turnSince(start), 250 * DEGREES_PER_PIXEL, 1, "the turn of a second finger's drag")
S.Equal(Arena.HeroState(), "Run", "the hero's state while the camera turns")
local away = GameMainCamera.Instance.camera.transform.forward
local heading = hero().transform.forward
S.Check(Vector3.Dot(Vector3(away.x, 0, away.z).normalized, heading) > 0.95, "the hero runs the way the camera looks")
Input.SendTouch(STEERING_FINGER, TouchPhase.Ended, stick + Vector2(0, Screen.height * 0.09))
S.Until("the hero's rest", function() return Arena.HeroState() == "Idle" end)

-- A press on a control is that control's, not a turn of the camera.
start = yaw()
S.Drag(Hud.controls.joystick, Vector2(0, 120), 0.3)
S.Near(turnSince(start), 0, 0.01, "the turn of a drag on the joystick")
S.Touch(TouchPhase.Began, S.PlaceOf(Hud.controls.attack))
S.Until("the attack", function() return hero().isAttacking end)
S.Touch(TouchPhase.Ended, S.PlaceOf(Hud.controls.attack))

S.Key(KeyCode.Escape)
S.Tap(S.Screen("ui.dialog"):Find("No"))
Arena.Leave("Retreat")
