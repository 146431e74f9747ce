-- Covers the screen while a scene comes or goes.

local Panel = require("core.panel")

local Loading = Panel.New("Loading")

function Loading:OnOpen() self:SetText("Label", "Loading.Text") end

--- Lets Escape call onEscape while the screen is up, until this is called again with none.
function Loading:OfferEscape(onEscape) self.OnEscape = onEscape end

return Loading
