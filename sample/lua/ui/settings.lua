local Panel = require("core.panel")

local Settings = Panel.New("Settings")

function Settings:BindToggle(path, isOn, apply)
  local toggle = self:Find(path, Toggle)
  toggle.value = isOn
  toggle.onChange = function() apply(toggle.value) end
end

function Settings:OnOpen()
  self:SetText("Heading", "Settings.Heading")
  self:SetText("Back/Label", "Settings.Back")
  for _, row in ipairs({ "Music", "Sound", "Quality" }) do
    self:SetText(row .. "Caption", "Settings." .. row)
  end

  self:BindToggle("Music", GameSettings.enableMusic, GameSettings.SetMusic)
  self:BindToggle("Sound", GameSettings.enableSound, GameSettings.SetSound)
  for _, level in ipairs({ "Low", "Med", "High" }) do
    self:SetText(level .. "/Label", "Settings." .. level)
    self:BindToggle(level, GameSettings.quality == GameQuality[level], function(chosen)
      if chosen then GameSettings.SetQuality(GameQuality[level]) end
    end)
  end
  self:OnClick("Back", self.Close)
end

Settings.OnEscape = Settings.Close

return Settings
