-- What lies over the battle panel: the keys, a line on what to do in this place, the banners that a stage raises,
-- and the notices that say why a control did nothing.

local Dialog = require("ui.dialog")
local Hud = require("ui.battle")
local Keys = require("battle.keys")
local Panel = require("core.panel")

local Guide = Panel.New("Guide")

local BANNER_TIME, FADE_TIME = 2.4, 0.4 -- seconds

--- Fades in, stays, and fades out over BANNER_TIME.
local function visibility(age) return math.max(0, math.min(1, age / FADE_TIME, (BANNER_TIME - age) / FADE_TIME)) end

function Guide:OnOpen(battle)
  self.battle, self.bannerAge, self.noticeAge = battle, math.huge, math.huge
  self.banner, self.notice = self:Find("Banner", "Panel"), self:Find("Notice", "Panel")
  self:SetText("Keys/Label", "Guide.Keys")
  if battle.options.hint then
    self:SetText("Hint/Label", battle.options.hint)
    self:Find("Hint"):SetActive(true)
  end
  self:Listen("OnTriggerSpecialStageEvent", 1, self.OnStageEvent)
  -- Tab presses these buttons too.
  for index, button in ipairs(Hud.controls.heroes) do
    EventListener.Get(button).onPress = UILuaHelper.BoolDelegate(function(_, pressed)
      if pressed then self:OnPartnerPressed(index) end
    end)
  end
end

--- A fallen hero cannot be called to the field, which the button alone does not tell.
function Guide:OnPartnerPressed(index)
  local fallen = Hud:IsOpen() and Hud:FallenPartner(index)
  if fallen then self:Notify("Guide.Fallen", fallen) end
end

--- Shows the text of a key for a moment, just above the keys.
function Guide:Notify(key, ...)
  self:SetText("Notice/Label", key, ...)
  self.noticeAge = 0
end

--- The stage event "Banner.NAME" shows the text of that key.
function Guide:OnStageEvent(event)
  if event:find("^Banner%.") then self:ShowBanner(event) end
end

--- Shows the text of that key for a while.
function Guide:ShowBanner(key)
  self:SetText("Banner/Label", key)
  self.bannerAge = 0
end

function Guide:ShowVictory()
  self:ShowBanner("Banner.Victory")
  self:Find("Keys"):SetActive(false)
  self:Find("Hint"):SetActive(false)
end

function Guide:OnUpdate()
  -- A question ends what the notice had to say.
  self.bannerAge, self.noticeAge = self.bannerAge + Time.delta, Dialog:IsOpen() and math.huge or self.noticeAge + Time.delta
  self.banner.alpha, self.notice.alpha = visibility(self.bannerAge), visibility(self.noticeAge)
  if Dialog:IsOpen() then Keys.Release() else Keys.Update() end
end

function Guide:OnEscape() self.battle:Pause() end

function Guide:OnClose()
  Keys.Release()
  self.battle = nil
end

return Guide
