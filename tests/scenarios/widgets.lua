-- The widget gallery, driven through UILuaHelper and really drawn.
-- scenario: drawn

local S = require("support.scenario")
local UI = UILuaHelper

S.Screen("ui.title"):Close()
local gallery = require("core.panel").New("Gallery")
gallery:Open()

local function node(path) return gallery:Find(path).transform end

local function checkPlace(transform, x, y)
  S.Near(transform.localPosition.x, x, 0.01, transform.name .. "'s x")
  S.Near(transform.localPosition.y, y, 0.01, transform.name .. "'s y")
end

local function colorAt(picture, path, offsetX, offsetY)
  local place = S.PlaceOf(gallery:Find(path))
  return picture:GetPixel(place.x + (offsetX or 0), place.y + (offsetY or 0))
end

local function saturation(color) return math.max(color.r, color.g, color.b) - math.min(color.r, color.g, color.b) end

-- Placement

UI.FullAnchorToOwnerPanel(node("Backdrop"))
S.Equal(gallery:Find("Backdrop", Widget).width, 1280, "the backdrop's width")

local laidOut = false
S.Equal(UI.MoveFirstActiveChildToEnd(node("Buttons/Column")).name, "Mail")
UI.Reposition(gallery:Find("Buttons/Column"), function() laidOut = true end)
S.Until("the column's layout", function() return laidOut end)
checkPlace(node("Buttons/Column/Mail"), 0, -144)

UI.AddFollower(node("Battle/Marker"), node("Battle/Dummy"), Vector3(0, 10, 0))
UI.TranslateUICtrl(node("Battle/Dummy"), 0, -10)
S.Frames(2)
checkPlace(node("Battle/Marker"), 0, -300)
S.Check(UI.IsUICrossed(node("Battle/Marker"), node("Battle/Dummy")), "the marker lies on the dummy")

-- Locks and reminders

local clicks = {}
for _, name in ipairs({ "Forge", "Mail" }) do
  EventListener.Get(gallery:Find("Buttons/Column/" .. name)).onClick =
    UI.VoidDelegate(function(button) clicks[#clicks + 1] = button.name end)
end

local lock = UI.AddFunctionLock(node("Buttons/Column/Forge"), "Padlock")
S.Check(UI.AddFunctionLock(node("Buttons/Column/Forge"), "Another") == lock, "a second lock is the first")
S.Equal(lock:GetComponent(Panel).depth, 32, "the lock's depth")

UI.EnableReminder(node("Buttons/Column/Mail"), true)
UI.EnableReminder(node("Buttons/Column/Shop"), true, 3, 0, 0)
UI.EnableReminder(node("Buttons/Column/Shop"), false)
checkPlace(node("Buttons/Column/Mail/Reminder"), 128, 27)
S.Equal(gallery:Find("Buttons/Column/Mail/Reminder", Widget).depth, 21, "the badge's depth")
S.Equal(gallery:Find("Buttons/Column/Shop/Reminder", Widget).depth, 8, "the hidden badge's depth")

S.Frames(2)
S.Tap(gallery:Find("Buttons/Column/Forge"))
S.Tap(gallery:Find("Buttons/Column/Mail"))
S.Equal(clicks, { "Mail" }, "the clicks")

-- Tweens and sequences

local landings = S.Record("OnGalleryQuillLanded", 0)
gallery:Find("Tweens/Card"):SetActive(true)
gallery:Find("Tweens/Quill"):SetActive(true)
checkPlace(node("Tweens/Card"), -300, -90)
S.Frames(2)
S.Tap(gallery:Find("Buttons/Column/Mail"))
S.Equal(#clicks, 1, "the clicks while the card slides in")

S.Until("the quill", function() return #landings == 1 end)
S.Seconds(0.2)
checkPlace(node("Tweens/Card"), 0, -90)
S.Near(node("Tweens/Quill").localScale.x, 2, 0.001, "the quill's scale")
S.Tap(gallery:Find("Buttons/Column/Mail"))
S.Equal(#clicks, 2, "the clicks afterwards")

local fade, faded = AlphaTween.Begin(gallery:Find("Battle/Marker"), 0.1, 0.6), false
UI.SetTweenMethod(fade, "easeinout")
UI.OnTweenFinished(fade, function() faded = true end)
S.Until("the marker's fade", function() return faded end)

-- A thousand rows in eight items

local rows = gallery:Find("List/View/Items", UIWrapContent)
rows.onInitializeItem = function(item, _, realIndex)
  UI.AttachExtraInfo(item.transform, realIndex)
  item.transform:Find("Label"):GetComponent(Label).text = "Row " .. realIndex + 1
end
rows:SortBasedOnScrollMovement()

local middle = S.PlaceOf(gallery:Find("List/Heading")) - Vector2(0, 210)

--- The first and the last real index whose middles are in view.
local function rowsInView()
  local shown = {}
  UI.GetChildrenByNamePrefix(node("List"), "Row", function(item)
    if math.abs(S.PlaceOf(item.object).y - middle.y) < 175 then shown[#shown + 1] = UI.GetExtraInfo(item) end
  end)
  table.sort(shown)
  S.Equal(#shown, shown[#shown] - shown[1] + 1, "the rows in view")
  return { shown[1], shown[#shown] }
end

S.Equal(rowsInView(), { 0, 5 })
S.Drag(node("List/View/Items"):GetChild(5).object, Vector2(0, 240), 0.5)
S.Seconds(0.5)
S.Equal(rowsInView(), { 4, 9 })
rows:FocusByRealIndex(999)
S.Equal(rowsInView(), { 994, 999 })
rows:FocusByRealIndex(499)
S.Equal(rowsInView(), { 497, 501 })
S.Equal(node("List/View/Items").childCount, 8, "the number of items")
S.Check(UI.GetParentScrollView(node("List/View/Items")).name == "View", "the rows' scroll view")

-- Grey and flowing looks

UI.SetGray(node("Looks/Grey"), true)
UI.SetFlow(node("Looks/Flowing/Sprite"), true)
UI.SetFlow(node("Looks/Flowing/Texture"), true)
S.Seconds(0.5)

-- Floating texts

local emitter = UI.AddHUDChild(node("Emitter"))
emitter.object:SetActive(true)
S.Frames(2)
local texts = emitter:GetComponent(HUDText)
local STAY = 600 -- They age in real time, which slow frames would use up.
texts:Add(-120, Color(1, 0.35, 0.3, 1), STAY)
texts:Add(-35, nil, STAY)
texts:Add("Critical!", Color(1, 0.85, 0.3, 1), STAY, 36)
texts:Add(48, Color(0.4, 0.9, 0.45, 1), STAY)
S.Seconds(0.55)

local shown = {}
for _, label in ipairs(node("HUD"):GetComponentsInChildren(Label)) do shown[#shown + 1] = label.text end
S.Equal(shown, { "-155", "Critical!", "+48" }, "the floating texts")

-- What it all looks like

local picture = S.Picture("widgets")
local plain = colorAt(picture, "Looks/Plain/Sprite")
S.Check(saturation(plain) > 0.4 and saturation(colorAt(picture, "Looks/Plain/Texture")) > 0.05, "the plain look has colour")
S.Check(saturation(colorAt(picture, "Looks/Grey/Sprite")) < 0.01, "the sprite is grey")
S.Check(saturation(colorAt(picture, "Looks/Grey/Texture")) < 0.01, "the texture is grey")

--- The most blue on a horizontal line round the object.
local function brightestAlong(path, reach, offsetY)
  local brightest = 0
  for x = -reach, reach do brightest = math.max(brightest, colorAt(picture, path, x, offsetY).b) end
  return brightest
end

S.Check(brightestAlong("Looks/Flowing/Sprite", 30) > plain.b + 0.3, "a light crosses the flowing sprite")

--- How much brighter the flowing texture is than the plain one, where the light is.
local function flowGain()
  local gain = 0
  for y = -30, 30, 6 do
    for x = -56, 56, 2 do
      local lit, unlit = colorAt(picture, "Looks/Flowing/Texture", x, y), colorAt(picture, "Looks/Plain/Texture", x, y)
      gain = math.max(gain, (lit.r + lit.g + lit.b - unlit.r - unlit.g - unlit.b) / 3)
    end
  end
  return gain
end

S.Check(flowGain() > 0.3, "a light crosses the flowing texture")

S.Check(colorAt(picture, "Battle/HP", -10).g > 0.7 and colorAt(picture, "Battle/HP", -10).b < 0.5, "HP fills half the bar")
S.Check(colorAt(picture, "Battle/HP", 40).b > 0.8, "the shield follows it")
S.Check(colorAt(picture, "Battle/HP", 120).g < 0.1, "the rest is empty")

-- Any one line may happen to miss every ember.
local glow = 0
for y = -50, -30, 4 do glow = math.max(glow, brightestAlong("Particles/Window", 120, y)) end
S.Check(glow > 0.3, "the embers glow")
S.Check(brightestAlong("Particles/Window", 120, -75) < 0.2, "no ember shows below the window")

local file = assert(io.open(UI.BuildScreenShotImagePath(UI.GetCameraInChildren(UI.GetUICameraTransform()), 640), "rb"))
local jpeg = file:read("*a")
file:close()
S.Check(jpeg:sub(1, 2) == "\255\216" and #jpeg > 10000, "the screenshot is a JPEG with something on it")
