-- Works the battle panel's controls with made-up touches, so that keys and the autopilot obey the same locks, masks and
-- cooldowns as a real finger. A control is "attack", "dodge", "skill1" to "skill5", "hero1" or "hero2".

local Hud = require("ui.battle")

local Fingers = {}
Fingers.__index = Fingers

local STICK_REACH = 0.09 -- of the screen's height
local MAX_SLACK_FRAMES = 3 -- that the thumb may take to follow the finger

local nextFingerID = 20

local function find(control)
  local controls = Hud:IsOpen() and Hud.controls or {}
  local group, index = control:match("^(%a+)(%d)$")
  if not group then return controls[control] end
  return (controls[group == "skill" and "skills" or "heroes"] or {})[tonumber(index)]
end

local function placeOf(object)
  local point = WidgetTools.FindCameraForLayer(object.layer):WorldToScreenPoint(object.transform.position)
  return Vector2(point.x, point.y)
end

--- The object of a control, while it is on show.
function Fingers.Find(control)
  local object = find(control)
  return object and object.activeInHierarchy and object or nil
end

--- The widgets remember every finger that they have met, so users that come and go pass on one table of `ids`.
function Fingers.New(ids) return setmetatable({ ids = ids or {}, places = {} }, Fingers) end

function Fingers:Touch(control, phase, place)
  if not self.ids[control] then self.ids[control], nextFingerID = nextFingerID, nextFingerID + 1 end
  Input.SendTouch(self.ids[control], phase, place)
end

function Fingers:Hold(control, isHeld)
  local place = self.places[control]
  if place and not isHeld then
    self.places[control] = nil
    self:Touch(control, TouchPhase.Ended, place)
  elseif isHeld and not place and Fingers.Find(control) then
    self.places[control] = placeOf(find(control))
    self:Touch(control, TouchPhase.Began, self.places[control])
  end
end

--- Every frame: leans the joystick right by `x` and up by `y`, or lets go of it when both are 0.
function Fingers:Steer(x, y)
  local length, stick = math.sqrt(x * x + y * y), find("joystick")
  if length == 0 or not stick or PlayerController.current.locked then return self:Hold("joystick", false) end

  if not self.places.joystick then
    self.places.joystick, self.slackFrames = placeOf(stick), 0
    return self:Touch("joystick", TouchPhase.Began, self.places.joystick)
  end

  -- A touch on any other widget, such as a hero's button, ends the drag, which must then begin afresh.
  self.slackFrames = stick.transform:Find("Thumb").localPosition.magnitude == 0 and self.slackFrames + 1 or 0
  if self.slackFrames > MAX_SLACK_FRAMES then return self:Hold("joystick", false) end

  local lean = Vector2(x, y) * (STICK_REACH * Screen.height / length)
  self:Touch("joystick", TouchPhase.Moved, self.places.joystick + lean)
end

function Fingers:LiftAll()
  for control in pairs(self.places) do self:Hold(control, false) end
end

return Fingers
