-- What scenarios need: checks, waits, touches, keys and pictures. Any Lua error fails the scenario.

local Scenario = {}

local FINGER = 9
local DEFAULT_PATIENCE = 30

-- Checks

function Scenario.Check(condition, what)
  if not condition then error("not true: " .. what, 2) end
  return condition
end

--- Tables are compared by their content.
function Scenario.Equal(actual, expected, what)
  if actual == expected or type(actual) == "table" and valueToString(actual) == valueToString(expected) then return end
  error(string.format("%s is %s, not %s", what or "the value", valueToString(actual), valueToString(expected)), 2)
end

function Scenario.Near(actual, expected, tolerance, what)
  if math.abs(actual - expected) <= tolerance then return end
  error(string.format("%s is %g, not within %g of %g", what or "the value", actual, tolerance, expected), 2)
end

--- From now on, logged errors whose first line holds this text are allowed, and at least one must come.
function Scenario.ExpectError(text) io.stderr:write("[Expect] " .. text .. "\n") end

-- Waits

function Scenario.Frames(count)
  for _ = 1, count or 1 do Tasks.WaitFrame() end
end

--- Game time, whatever the time scale.
Scenario.Seconds = Tasks.WaitUnscaledSeconds

--- Waits until the condition gives something, and returns that. It fails once the seconds have passed in both game time
--- and real time: with a fixed step the one outruns the servers, and on a busy machine the other outruns the game.
function Scenario.Until(what, condition, seconds)
  seconds = seconds or DEFAULT_PATIENCE
  local gameDeadline, realDeadline = Time.unscaledNow + seconds, Time.real + seconds
  while true do
    local result = condition()
    if result then return result end
    if Time.unscaledNow > gameDeadline and Time.real > realDeadline then error("waited in vain for " .. what, 2) end
    Tasks.WaitFrame()
  end
end

--- Waits for an active object of this name or path.
function Scenario.Find(path)
  return Scenario.Until(path, function() return SceneObject.Find(path) end)
end

--- Waits until a screen of the sample, such as "ui.title", is open, and returns its module.
function Scenario.Screen(module)
  local screen = require(module)
  Scenario.Until(module, function() return screen:IsOpen() end)
  Scenario.Frames(2)
  return screen
end

--- Records each broadcast of an event. The list that it returns gains a list of the arguments for each.
function Scenario.Record(event, argumentCount)
  local broadcasts = {}
  MessengerLuaHelper.AddListener(event, argumentCount, function(...) broadcasts[#broadcasts + 1] = { ... } end)
  return broadcasts
end

-- Input, which goes the way of a real finger or key

--- Where a widget, given as an object or a path, is on the screen.
function Scenario.PlaceOf(target)
  local object = type(target) == "string" and Scenario.Find(target) or target
  local point = WidgetTools.FindCameraForLayer(object.layer):WorldToScreenPoint(object.transform.position)
  return Vector2(point.x, point.y)
end

function Scenario.Touch(phase, place)
  Input.SendTouch(FINGER, phase, place)
  Scenario.Frames(2)
end

function Scenario.Tap(target)
  local place = Scenario.PlaceOf(target)
  Scenario.Touch(TouchPhase.Began, place)
  Scenario.Touch(TouchPhase.Ended, place)
end

--- Moves by `offset` pixels, and holds there for `seconds` before letting go.
function Scenario.Drag(target, offset, seconds)
  local place, steps = Scenario.PlaceOf(target), 4
  Scenario.Touch(TouchPhase.Began, place)
  for step = 1, steps do Scenario.Touch(TouchPhase.Moved, place + offset * (step / steps)) end
  Scenario.Seconds(seconds or 0)
  Scenario.Touch(TouchPhase.Ended, place + offset)
end

function Scenario.Key(key, seconds)
  Input.SendKey(key, true)
  Scenario.Frames(1)
  Scenario.Seconds(seconds or 0)
  Input.SendKey(key, false)
  Scenario.Frames(2)
end

-- Pictures

--- In a drawn scenario, saves this frame as NAME.png in the build's pictures folder and returns the image.
function Scenario.Picture(name)
  if not Graphics.isAvailable then return nil end
  Tasks.WaitEndOfFrame()
  local image = Graphics.CaptureScreen()
  image:SavePng(os.getenv("QUILLMOOR_PICTURES") .. "/" .. name .. ".png")
  return image
end

-- Restarts

--- Does not return: the scenario begins again after the next start-up, with that start-up's number as `...`.
function Scenario.Restart()
  Quillmoor.GameManager.Instance:Restart()
  Scenario.Until("the restart", function() return false end)
end

--- Values of JSON's kinds that outlive the interpreter.
function Scenario.Keep(name, value) Util.SetString("scenario." .. name, jsonEncode({ value })) end
function Scenario.Recall(name) return jsonDecode(Util.GetString("scenario." .. name))[1] end

return Scenario
