-- The title screen and its settings, really drawn.
-- scenario: drawn

local S = require("support.scenario")

local function colorAt(picture, widget, offsetX)
  local place = S.PlaceOf(widget)
  return picture:GetPixel(place.x + offsetX, place.y)
end

local title = S.Screen("ui.title")
local play = colorAt(S.Picture("title"), title:Find("Play"), 100)
S.Check(play.r > 0.6 and play.r > 1.5 * play.b, "the Play button is golden")

S.Tap(title:Find("Settings"))
S.Screen("ui.settings")
local dimmed = colorAt(S.Picture("settings"), title:Find("Play"), -100)
S.Check(dimmed.r < 0.5 * play.r, "the dialog dims the title")

for _ = 1, 2 do S.Key(KeyCode.Escape) end
S.Check(not require("ui.settings"):IsOpen() and title:IsOpen(), "Escape closes the settings, and leaves the title alone")
