local Panel = require("core.panel")
local Places = require("ui.places")
local Settings = require("ui.settings")

local Title = Panel.New("Title")

local MUSIC_DELAY = 0.3 -- seconds, in which the sound banks arrive

function Title:OnOpen(onPlay)
  self.onPlay = onPlay
  self:SetText("Motto", "Title.Motto")
  self:SetText("Version", "Title.Version", GameConfig.gameVersion.full)
  for _, button in ipairs({ "Play", "Places", "Settings", "Quit" }) do
    self:SetText(button .. "/Label", "Title." .. button)
  end

  self:OnClick("Play", self.Play)
  self:OnClick("Places", function() Places:Open(onPlay) end)
  self:OnClick("Settings", function() Settings:Open() end)
  self:OnClick("Quit", function() ApplicationHelper.Quit() end)

  self.music = Tasks.Start(function()
    Tasks.WaitUnscaledSeconds(MUSIC_DELAY)
    SoundManager.Instance:PlayMusic(FmodAudioClip("event:/music/title"))
  end)
end

--- Goes to the arena, which the Play button offers.
function Title:Play() self.onPlay("Arena") end

-- The moon and the castle are on the right; the left lies behind the title.
function Title:OnUpdate() self:CoverWindow("Backdrop", 1) end

function Title:OnClose()
  Tasks.Stop(self.music)
  Places:Close()
end

return Title
