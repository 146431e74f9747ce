-- What lies over the battle panel: the keys with their hint, and the banners that a stage raises.

local Dialog = require("ui.dialog")
local Keys = require("battle.keys")
local Panel = require("core.panel")

local Guide = Panel.New("Guide")

local BANNER_TIME, FADE_TIME = 2.4, 0.4 -- seconds

function Guide:OnOpen(battle)
  self.battle, self.bannerAge = battle, math.huge
  self.banner = self:Find("Banner", "Panel")
  self:SetText("Keys/Label", "Guide.Keys")
  self:Listen("OnTriggerSpecialStageEvent", 1, self.OnStageEvent)
end

--- The stage event "Banner.NAME" shows the text of that key.
function Guide:OnStageEvent(event)
  if not event:find("^Banner%.") then return end
  self:SetText("Banner/Label", event)
  self.bannerAge = 0
end

function Guide:ShowVictory()
  self:OnStageEvent("Banner.Victory")
  self:Find("Keys"):SetActive(false)
end

function Guide:OnUpdate()
  self.bannerAge = self.bannerAge + Time.delta
  self.banner.alpha = math.max(0, math.min(1, self.bannerAge / FADE_TIME, (BANNER_TIME - self.bannerAge) / FADE_TIME))
  if Dialog:IsOpen() then Keys.Release() else Keys.Update() end
end

function Guide:OnEscape() self.battle:Pause() end

function Guide:OnClose()
  Keys.Release()
  self.battle = nil
end

return Guide
