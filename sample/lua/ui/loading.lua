-- Covers the screen while a scene comes or goes.

local Panel = require("core.panel")

local Loading = Panel.New("Loading")

function Loading:OnOpen() self:SetText("Label", "Loading.Text") end

return Loading
