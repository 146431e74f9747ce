-- Lists every place of the game, and goes to the one that is picked.

local Panel = require("core.panel")

local Places = Panel.New("Places")

Places.NAMES = { "Arena", "Barrow", "Road", "Hub", "Map", "Board" }

function Places:OnOpen(onPick)
  self:SetText("Heading", "Places.Heading")
  self:SetText("Back/Label", "Places.Back")
  for _, name in ipairs(Places.NAMES) do
    self:SetText(name .. "/Label", "Places." .. name)
    self:OnClick(name, function() onPick(name) end)
  end
  self:OnClick("Back", self.Close)
end

Places.OnEscape = Places.Close

return Places
