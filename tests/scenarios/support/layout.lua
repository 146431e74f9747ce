-- Where screens and their widgets lie in the window, in pixels of the picture, with y up.

local Arena = require("support.arena")
local Hud = require("ui.battle")
local S = require("support.scenario")

local Layout = {}

local SLACK = 1.5 -- pixels: corners are rounded to pixels, anchors are not

--- The rectangle of a widget, given as a widget or as the object that carries one.
function Layout.Area(target)
  local widget = target.worldCorners and target or target:GetComponent(Widget)
  local camera = WidgetTools.FindCameraForLayer(widget.object.layer)
  local low, high = camera:WorldToScreenPoint(widget.worldCorners[1]), camera:WorldToScreenPoint(widget.worldCorners[3])
  return { left = low.x, bottom = low.y, right = high.x, top = high.y, widget = widget }
end

--- UI units of the screen that holds this object, in pixels.
function Layout.PixelsPerUnit(object)
  return Screen.height / object:GetComponentInParent(WidgetRoot).activeHeight
end

local function describe(name, area)
  return string.format("%s (%.0f, %.0f to %.0f, %.0f in %dx%d)", name, area.left, area.bottom, area.right, area.top,
    Screen.width, Screen.height)
end

function Layout.Inside(name, target)
  local area = Layout.Area(target)
  S.Check(area.left >= -SLACK and area.bottom >= -SLACK and area.right <= Screen.width + SLACK
    and area.top <= Screen.height + SLACK, describe(name, area) .. " lies inside the window")
  return area
end

function Layout.Covers(name, target)
  local area = Layout.Area(target)
  S.Check(area.left <= SLACK and area.bottom <= SLACK and area.right >= Screen.width - SLACK
    and area.top >= Screen.height - SLACK, describe(name, area) .. " covers the window")
  return area
end

--- Checks how far, in UI units, the widget lies from the window's edges: `margins` has any of left, bottom, right
--- and top, and `centre` true checks that it is centred across.
function Layout.Margins(name, target, margins)
  local area = Layout.Inside(name, target)
  local unit = Layout.PixelsPerUnit(area.widget.object)
  local found = {
    left = area.left / unit,
    bottom = area.bottom / unit,
    right = (Screen.width - area.right) / unit,
    top = (Screen.height - area.top) / unit,
  }
  for side, expected in pairs(margins) do
    if side == "centre" then
      S.Near((area.left + area.right) / 2, Screen.width / 2, SLACK, name .. "'s middle")
    else
      S.Near(found[side], expected, SLACK / unit + 0.5, describe(name, area) .. "'s " .. side .. " margin in units")
    end
  end
end

--- How many pixels of the picture the label's font size comes to, as it stands on the screen now.
function Layout.TextPixels(label)
  local area = Layout.Area(label)
  return label.fontSize * (area.top - area.bottom) / label.height
end

-- The tour of the screens

local READABLE = 12 -- pixels of font size, the least for a text that a player must read in battle

local function checkTitle(shape)
  local title = S.Screen("ui.title")
  local art = Layout.Covers("the title's art", title:Find("Backdrop"))
  -- The moon and the castle stand at the art's right edge: a window too narrow for it loses the left.
  S.Near(art.right, Screen.width, SLACK, "the right edge of the title's art")
  Layout.Margins("the version", title:Find("Version"), { right = 20, bottom = 12 })
  for _, name in ipairs({ "Quill", "Name", "Motto", "Play", "Places", "Settings", "Quit" }) do
    Layout.Inside(name, title:Find(name))
  end
  S.Picture(shape .. "_title")

  S.Tap(title:Find("Settings"))
  local settings = S.Screen("ui.settings")
  Layout.Covers("the settings' dim", settings:Find("Dim"))
  Layout.Margins("the settings", settings:Find("Box"), { centre = true })
  Layout.Inside("the settings' Back", settings:Find("Back"))
  S.Key(KeyCode.Escape)
  S.Check(not settings:IsOpen(), "Escape closes the settings")

  S.Tap(title:Find("Places"))
  local places = S.Screen("ui.places")
  Layout.Covers("the places' dim", places:Find("Dim"))
  Layout.Margins("the places", places:Find("Box"), { centre = true })
  for _, name in ipairs({ "Arena", "Barrow", "Road", "Hub", "Map", "Board", "Back" }) do
    Layout.Inside("the places' " .. name, places:Find(name))
  end
  S.Key(KeyCode.Escape)
  S.Check(not places:IsOpen(), "Escape closes the places")
end

--- A stage's dialogue stands at the bottom of the window, whatever its shape.
local function checkStory(shape)
  local story = require("ui.story")
  story:Open()
  story:ShowDialogue("Barrow.Keeper")
  S.Frames(2)
  Layout.Covers("the dialogue's dim", story:Find("Speech/Dim"))
  Layout.Margins("the dialogue", story:Find("Speech/Box"), { bottom = 55, centre = true })
  Layout.Inside("the dialogue's text", story:Find("Speech/Box/Text"))
  S.Picture(shape .. "_dialogue")
  S.Tap(story:Find("Speech/Dim"))
  S.Check(not story:Find("Speech").activeSelf, "a tap ends the dialogue")
  story:Close()
end

local function checkReadable(name, label)
  local pixels = Layout.TextPixels(label)
  S.Check(pixels >= READABLE - 0.05, string.format("%s is readable: %.1f pixels high", name, pixels))
end

local function awaitDamageNumber()
  local hero = RoomStatic.GetSelfPlayer()
  return S.Until("a damage number", function()
    for _, label in ipairs(Hud:Find("Overhead").transform:GetComponentsInChildren(Label)) do
      if label.enabled and label.name:find("^%d+$") and label.text:find("%d") then return label end
    end
    for _, monster in ipairs(Arena.Monsters()) do
      monster.moveAgent:TeleportSimple(hero.transform.position + hero.transform.forward * 1.5)
    end
    S.Tap(Hud.controls.attack)
  end)
end

--- Checks the loading screen once it has come, while the battle is entered.
local function watchLoading()
  local loading, seen = require("ui.loading"), {}
  Tasks.Start(function()
    S.Until("the loading screen", function() return loading:IsOpen() end)
    S.Frames(1)
    Layout.Covers("the loading's cover", loading:Find("Cover"))
    Layout.Margins("the loading's quill", loading:Find("Quill"), { centre = true })
    seen.loading = true
  end)
  return seen
end

local function checkBattle(shape, window)
  local seen = watchLoading()
  Arena.Enter()
  S.Check(seen.loading, "the loading screen was checked")
  local guide = S.Screen("ui.guide")
  -- A picture smaller than the window would be stretched over it, and its small texts blurred.
  S.Equal({ Screen.width, Screen.height }, window, "the picture's size in battle")

  Layout.Margins("the party", Hud:Find("Frame/Party"), { left = 20, top = 16 })
  Layout.Margins("the buttons", Hud:Find("Frame/Buttons"), { right = 40, bottom = 44 })
  Layout.Margins("the joystick's area", Hud:Find("Frame/JoystickArea"), { left = 0, bottom = 0 })
  Layout.Margins("the boss bar's place", Hud:Find("Frame/Top"), { top = 60, centre = true })
  Layout.Margins("the keys", guide:Find("Keys"), { bottom = 6, centre = true })
  Layout.Inside("the hero's HP", Hud:Find("Frame/Party/Hero/HP/Progress"))
  for index, button in ipairs(Hud.controls.heroes) do Layout.Inside("partner " .. index, button) end
  for _, name in ipairs({ "joystick", "attack", "dodge" }) do Layout.Inside(name, Hud.controls[name]) end
  for slot, button in ipairs(Hud.controls.skills) do Layout.Inside("skill " .. slot, button) end

  checkReadable("the hero's HP", Hud:Find("Frame/Party/Hero/HP/Label", Label))
  checkReadable("the keys' hint", guide:Find("Keys/Label", Label))
  checkReadable("the stored dodges", Hud:Find("Frame/Buttons/Dodge/Energy/StoreTimes", Label))
  checkReadable("a prompt", Hud:Find("Frame/Left/Amount", Label))
  for slot, button in ipairs(Hud.controls.skills) do
    local key = button.transform:Find("Key"):GetComponent(Label)
    if button.activeInHierarchy then checkReadable("skill " .. slot .. "'s key", key) end
  end
  -- A number pops up from smaller; what stays on the screen is its font size.
  local number = awaitDamageNumber()
  S.Check(number.fontSize * Layout.PixelsPerUnit(number.object) >= READABLE - 0.05, "a damage number is readable")
  S.Picture(shape .. "_battle")

  S.Key(KeyCode.Escape)
  local dialog = S.Screen("ui.dialog")
  Layout.Covers("the pause's dim", dialog:Find("Dim"))
  Layout.Margins("the pause", dialog:Find("Box"), { centre = true })
  for _, name in ipairs({ "Heading", "Yes", "No" }) do Layout.Inside("the pause's " .. name, dialog:Find(name)) end
  S.Picture(shape .. "_pause")
  S.Tap(dialog:Find("No"))

  local result = S.Screen("ui.result")
  S.Until("the end of the loading", function() return not require("ui.loading"):IsOpen() end)
  S.Frames(2)
  local art = Layout.Covers("the result's art", result:Find("Backdrop"))
  S.Near(art.right, Screen.width, SLACK, "the right edge of the result's art")
  Layout.Margins("the result", result:Find("Box"), { centre = true })
  Layout.Inside("the result's Continue", result:Find("Continue"))
  S.Picture(shape .. "_result")
  S.Tap(result:Find("Continue"))
  S.Screen("ui.title")
end

--- Goes through the title, its settings, a dialogue, the battle, the pause and the result, and checks that each keeps its place in
--- the window, and that the battle's texts can be read. `shape` names the pictures.
function Layout.Tour(shape)
  local window = { Screen.width, Screen.height }
  checkTitle(shape)
  checkStory(shape)
  checkBattle(shape, window)
end

return Layout
