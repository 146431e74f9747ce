-- Maps the keyboard onto the battle panel's joystick and buttons.

local Fingers = require("battle.fingers")

local Keys = {
  --- Each with the caption that the guide puts on its control.
  bindings = {
    { key = KeyCode.J, control = "attack", caption = "J" },
    { key = KeyCode.K, control = "dodge", caption = "K" },
    { key = KeyCode.Digit1, control = "skill1", caption = "1" },
    { key = KeyCode.Digit2, control = "skill2", caption = "2" },
    { key = KeyCode.Digit3, control = "skill3", caption = "3" },
    { key = KeyCode.Digit4, control = "skill4", caption = "4" },
    { key = KeyCode.Digit5, control = "skill5", caption = "5" },
  },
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
  for _, binding in ipairs(Keys.bindings) do fingers:Hold(binding.control, Input.GetKey(binding.key)) end
  updateHeroSwitch()
end

function Keys.Release() fingers:LiftAll() end

return Keys
