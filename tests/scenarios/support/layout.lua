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

--- How many pixels of the picture the label's letters were drawn at in the last frame: the font size that it shrank
--- them to, as the label stands on the screen, and no more than the size that they were rasterised at. 0 when it drew
--- no letter.
function Layout.TextPixels(label)
  local area = Layout.Area(label)
  return math.min(label.fittedFontSize * (area.top - area.bottom) / label.height, label.drawnPixelSize)
end

--- The rectangle, in pixels of the picture, around what a widget drew in the last frame; nil when it drew nothing that
--- can be seen.
function Layout.Drawn(widget)
  local corners = widget.drawnCorners
  if not corners or widget.finalAlpha < 0.01 then return nil end
  local camera = WidgetTools.FindCameraForLayer(widget.object.layer)
  local low, high = camera:WorldToScreenPoint(corners[1]), camera:WorldToScreenPoint(corners[3])
  return { left = low.x, bottom = low.y, right = high.x, top = high.y, widget = widget }
end

local function pathBelow(root, transform)
  local names = {}
  while transform and transform ~= root do
    table.insert(names, 1, transform.object.name)
    transform = transform.parent
  end
  return table.concat(names, "/")
end

--- What the widgets at and below an object drew: a list of rectangles, each named by the group and its path.
function Layout.DrawnParts(group, target)
  local root, parts = target.transform, {}
  for _, widget in ipairs(target.activeInHierarchy and root:GetComponentsInChildren(Widget) or {}) do
    local area = Layout.Drawn(widget)
    if area then
      local path = pathBelow(root, widget.transform)
      area.name = path == "" and group or group .. " (" .. path .. ")"
      table.insert(parts, area)
    end
  end
  return parts
end

--- Checks that nothing of one group overlaps anything of another by more than SLACK pixels each way. `groups` maps a
--- group's name to its rectangles, as `DrawnParts` gives them.
function Layout.Apart(groups)
  local names = {}
  for name in pairs(groups) do table.insert(names, name) end
  table.sort(names)
  for first = 1, #names do
    for second = first + 1, #names do
      for _, one in ipairs(groups[names[first]]) do
        for _, other in ipairs(groups[names[second]]) do
          local across = math.min(one.right, other.right) - math.max(one.left, other.left)
          local up = math.min(one.top, other.top) - math.max(one.bottom, other.bottom)
          S.Check(across <= SLACK or up <= SLACK,
            string.format("%s and %s stand apart, but overlap by %.0f by %.0f pixels", describe(one.name, one),
              describe(other.name, other), across, up))
        end
      end
    end
  end
end

-- The tour of the screens

local READABLE = 12 -- pixels of font size, the least for a text that a player must read in battle
local BOSS_TOP = 88 -- UI units from the top of the window to the place of the boss's bar
local NUMBER_LIFE = 1.2 -- seconds from a damage number's coming to its end

local function checkReadable(name, label)
  local pixels = Layout.TextPixels(label)
  S.Check(pixels >= READABLE - 0.05, string.format("%s is drawn readable: %.1f pixels high", name, pixels))
end
Layout.CheckReadable = checkReadable

--- The damage numbers drawn in the last frame, as `DrawnParts` gives rectangles: the labels of the floating texts,
--- named by their count, that show a digit once their colour codes are left out.
function Layout.DrawnNumbers()
  local numbers = {}
  for _, label in ipairs(Hud:Find("Overhead").transform:GetComponentsInChildren(Label)) do
    local shown = label.text:gsub("%[%x%x%x%x%x%x%]", ""):gsub("%[%-%]", "")
    local area = label.name:find("^%d+$") and shown:find("%d") and label.isActiveAndEnabled and Layout.Drawn(label)
    if area then
      area.name = string.format("the number %q", shown)
      table.insert(numbers, area)
    end
  end
  return numbers
end

--- Checks the damage numbers drawn in the last frame: none lies under the purpose line or under the boss's name and
--- bar, and, where `readable`, each is drawn large enough to read, in the middle of its pop too. Gives them.
function Layout.CheckNumbers(guide, readable)
  local numbers = Layout.DrawnNumbers()
  local lines = Layout.DrawnParts("the purpose line", guide:Find("Hint"))
  for _, part in ipairs(Layout.DrawnParts("the boss", Hud:Find("Frame/Top/Boss"))) do table.insert(lines, part) end
  Layout.Apart({ numbers = numbers, lines = lines })
  for _, number in ipairs(readable and numbers or {}) do checkReadable(number.name, number.widget) end
  return numbers
end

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
local function checkStory(shape, readable)
  local story = require("ui.story")
  story:Open()
  story:ShowDialogue("Barrow.Keeper")
  S.Frames(2)
  Layout.Covers("the dialogue's dim", story:Find("Speech/Dim"))
  Layout.Margins("the dialogue", story:Find("Speech/Box"), { bottom = 55, centre = true })
  Layout.Inside("the dialogue's text", story:Find("Speech/Box/Text"))
  if readable then
    checkReadable("the dialogue's text", story:Find("Speech/Box/Text", Label))
    checkReadable("the dialogue's hint", story:Find("Speech/Box/Next", Label))
  end
  S.Picture(shape .. "_dialogue")
  S.Tap(story:Find("Speech/Dim"))
  S.Check(not story:Find("Speech").activeSelf, "a tap ends the dialogue")
  story:Close()
end

local PLACES = { "Arena", "Barrow", "Road", "Hub" } -- whose purpose lines the battle's guide shows

--- What the battle's screen shows that must never overlap, as it was drawn in the last frame.
local function hudGroups(guide)
  local controls = Layout.DrawnParts("the controls", Hud:Find("Frame/Buttons"))
  for _, area in ipairs(Layout.DrawnParts("the controls", Hud:Find("Frame/JoystickArea"))) do
    table.insert(controls, area)
  end
  return {
    purpose = Layout.DrawnParts("the purpose line", guide:Find("Hint")),
    keys = Layout.DrawnParts("the keys line", guide:Find("Keys")),
    boss = Layout.DrawnParts("the boss", Hud:Find("Frame/Top/Boss")),
    portraits = Layout.DrawnParts("the portraits", Hud:Find("Frame/Party")),
    controls = controls,
  }
end

--- Nothing overlaps, and the lines that tell a player what to do are drawn large enough, with the purpose line of
--- every place in turn. `boss` tells whether his name and bar are to be on show.
local function checkLines(guide, readable, boss)
  local groups = hudGroups(guide)
  for name, parts in pairs(groups) do
    S.Equal(#parts > 0, name ~= "boss" or boss, "whether " .. name .. " drew anything")
  end
  Layout.Apart(groups)
  if readable then checkReadable("the keys line", guide:Find("Keys/Label", Label)) end
  local purpose = guide:Find("Hint/Label", Label)
  local shown = purpose.text
  for _, place in ipairs(PLACES) do
    guide:SetText("Hint/Label", place .. ".Hint")
    S.Frames(1)
    if readable then checkReadable(place .. "'s purpose line", purpose) end
    Layout.Apart(hudGroups(guide))
  end
  purpose.text = shown
  S.Frames(1)
end

--- Checks the damage numbers frame by frame, as each frame drew them, for as long as the first of them lives.
local function watchNumbers(guide, readable)
  local start = Time.unscaledNow
  while Time.unscaledNow - start < NUMBER_LIFE do
    Tasks.WaitEndOfFrame()
    Layout.CheckNumbers(guide, readable)
    S.Frames(1)
  end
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

--- Fells the monsters until the boss has come, and waits for his bar.
local function awaitBoss()
  S.Until("the boss's bar", function()
    local bar = Hud.object.transform:Find("Frame/Top/Boss")
    if bar.object.activeInHierarchy then return true end
    for _, monster in ipairs(Arena.Monsters()) do
      if not CharacterHelper.IsBoss(monster) then monster:Kill() end
    end
  end, 120)
  S.Frames(2)
end

local OUTCOMES = { "Won", "Lost", "Left", "HostLeft", "Disconnected" }
local BOX_MARGIN = 24 -- UI units, the least between a box's frame and the line of text that it holds

--- The line under the result's heading, with the text of each outcome in turn, stands clear of the box's frame.
local function checkResultTexts(result, readable)
  local box = Layout.Drawn(result:Find("Box"):GetComponent(Widget))
  local label = result:Find("Text", Label)
  local shown = label.text
  local unit = Layout.PixelsPerUnit(label.object)
  for _, outcome in ipairs(OUTCOMES) do
    result:SetText("Text", "Result." .. outcome .. ".Text")
    S.Frames(1)
    local text = Layout.Drawn(label)
    local margin = math.min(text.left - box.left, box.right - text.right) / unit
    S.Check(margin >= BOX_MARGIN - SLACK / unit, string.format("the result's line for %s stands %.0f units inside the "
      .. "box's frame (%s in %s)", outcome, margin, describe("the line", text), describe("the box", box)))
    if readable then checkReadable("the result's line for " .. outcome, label) end
  end
  label.text = shown
  S.Frames(1)
end

local function checkBattle(shape, window, readable)
  local seen = watchLoading()
  Arena.Enter()
  S.Check(seen.loading, "the loading screen was checked")
  local guide = S.Screen("ui.guide")
  -- A picture smaller than the window would be stretched over it, and its small texts blurred.
  S.Equal({ Screen.width, Screen.height }, window, "the picture's size in battle")

  Layout.Margins("the party", Hud:Find("Frame/Party"), { left = 20, top = 16 })
  Layout.Margins("the buttons", Hud:Find("Frame/Buttons"), { right = 40, bottom = 44 })
  Layout.Margins("the joystick's area", Hud:Find("Frame/JoystickArea"), { left = 0, bottom = 0 })
  Layout.Margins("the boss bar's place", Hud:Find("Frame/Top"), { top = BOSS_TOP, centre = true })
  Layout.Margins("the keys", guide:Find("Keys"), { bottom = 6, centre = true })
  Layout.Margins("the purpose line", guide:Find("Hint"), { top = 6, centre = true })
  Layout.Inside("the hero's HP", Hud:Find("Frame/Party/Hero/HP/Progress"))
  for index, button in ipairs(Hud.controls.heroes) do Layout.Inside("partner " .. index, button) end
  for _, name in ipairs({ "joystick", "attack", "dodge" }) do Layout.Inside(name, Hud.controls[name]) end
  for slot, button in ipairs(Hud.controls.skills) do Layout.Inside("skill " .. slot, button) end

  checkLines(guide, readable, false)
  if readable then
    checkReadable("the hero's HP", Hud:Find("Frame/Party/Hero/HP/Label", Label))
    checkReadable("the stored dodges", Hud:Find("Frame/Buttons/Dodge/Energy/StoreTimes", Label))
    local prompt = Hud:Find("Frame/Left/Amount", Label)
    if Layout.Drawn(prompt) then checkReadable("a prompt", prompt) end
    for slot, button in ipairs(Hud.controls.skills) do
      local key = button.transform:Find("Key"):GetComponent(Label)
      if button.activeInHierarchy then checkReadable("skill " .. slot .. "'s key", key) end
    end
  end
  awaitDamageNumber()
  S.Picture(shape .. "_battle")
  watchNumbers(guide, readable)

  awaitBoss()
  Layout.Inside("the boss's bar", Hud:Find("Frame/Top/Boss/HP/Progress"))
  checkLines(guide, readable, true)
  if readable then checkReadable("the boss's name", Hud:Find("Frame/Top/Boss/Name", Label)) end
  awaitDamageNumber()
  S.Picture(shape .. "_boss")
  watchNumbers(guide, readable)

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
  checkResultTexts(result, readable)
  S.Picture(shape .. "_result")
  S.Tap(result:Find("Continue"))
  S.Screen("ui.title")
end

--- The screens over the world map and the dice board: their hint bars can be read, and stand clear of what else they
--- show.
local function checkScenes(shape, readable)
  local title = S.Screen("ui.title")
  for _, scene in ipairs({ { "Map", "ui.map", { "Name" } }, { "Board", "ui.board", { "Result", "Roll" } } }) do
    local place, module, others = scene[1], scene[2], scene[3]
    S.Tap(title:Find("Places"))
    S.Tap(S.Screen("ui.places"):Find(place))
    local screen = S.Screen(module)
    S.Until("the end of the loading", function() return not require("ui.loading"):IsOpen() end)
    S.Frames(2)
    local hint = screen:Find("Hint")
    Layout.Margins("the " .. place .. "'s hint", hint, { bottom = 6, centre = true })
    if readable then checkReadable("the " .. place .. "'s hint", screen:Find("Hint/Label", Label)) end
    local groups = { hint = Layout.DrawnParts("the hint", hint) }
    for _, name in ipairs(others) do groups[name] = Layout.DrawnParts(name, screen:Find(name)) end
    Layout.Apart(groups)
    S.Picture(shape .. "_" .. place:lower())
    S.Key(KeyCode.Escape)
    S.Until("the title", function() return title:IsOpen() and not require("ui.loading"):IsOpen() end)
  end
end

--- Goes through the title, its settings, a dialogue, the map, the board, the battle up to its boss, the pause and the
--- result, and checks that each keeps its place in the window, that nothing of the battle's screen overlaps, and that
--- the texts are drawn large enough to be read. `shape` names the pictures; `options.small` is for a window too small
--- for that last check.
function Layout.Tour(shape, options)
  local window, readable = { Screen.width, Screen.height }, not (options and options.small)
  checkTitle(shape)
  checkStory(shape, readable)
  checkScenes(shape, readable)
  checkBattle(shape, window, readable)
end

return Layout
