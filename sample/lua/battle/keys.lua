-- Maps the keyboard onto the battle panel's joystick and buttons.

local Fingers = require("battle.fingers")

local Keys = {}

local BUTTON_KEYS = {
  attack = KeyCode.J, dodge = KeyCode.K,
  skill1 = KeyCode.Digit1, skill2 = KeyCode.Digit2, skill3 = KeyCode.Digit3, skill4 = KeyCode.Digit4, skill5 = KeyCode.Digit5,
}

local fingers = Fingers.New()
local tabControl = "hero2"

local function axis(less, lessArrow, more, moreArrow)
  local function held(key, arrow) return (Input.GetKey(key) or Input.GetKey(arrow)) and 1 or 0 end
  return held(more, moreArrow) - held(less, lessArrow)
end

--- A switch leaves the last hero in the other's slot, so taking the slots in turn goes through all three.
local function updateHeroSwitch()
  if Input.GetKeyDown(KeyCode.Tab) then
    local otherControl, otherSlot = "hero1", 2
    if tabControl == "hero1" then otherControl, otherSlot = "hero2", 3 end
    fingers:Hold(tabControl, false)
    if not CharacterHelper.IsHeroDead(otherSlot) then tabControl = otherControl end
  end
  fingers:Hold(tabControl, Input.GetKey(KeyCode.Tab))
end

--- Every frame while the keys are in use.
function Keys.Update()
  fingers:Steer(axis(KeyCode.A, KeyCode.LeftArrow, KeyCode.D, KeyCode.RightArrow),
    axis(KeyCode.S, KeyCode.DownArrow, KeyCode.W, KeyCode.UpArrow))
  for control, key in pairs(BUTTON_KEYS) do fingers:Hold(control, Input.GetKey(key)) end
  updateHeroSwitch()
end

function Keys.Release() fingers:LiftAll() end

return Keys
