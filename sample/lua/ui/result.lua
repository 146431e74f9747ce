-- How a battle went.

local Panel = require("core.panel")

local Result = Panel.New("Result")

function Result:OnOpen(battle, onContinue)
  self.onContinue = onContinue
  self:SetText("Heading", "Result." .. battle.outcome)
  self:SetText("Text", "Result." .. battle.outcome .. ".Text")
  self:SetText("Continue/Label", "Result.Continue")
  self:OnClick("Continue", self.Continue)

  local seconds = math.floor(battle.seconds)
  local rows = {
    Time = string.format("%d:%02d", math.floor(seconds / 60), seconds % 60),
    Kills = battle.kills,
    Rewards = #battle.rewards,
    Relives = battle.relives,
  }
  for row, value in pairs(rows) do
    self:SetText(row .. "/Caption", "Result." .. row)
    self:Find(row .. "/Value", Label).text = tostring(value)
  end
end

function Result:Continue() self.onContinue() end

Result.OnEscape = Result.Continue

function Result:OnUpdate()
  self:CoverWindow("Backdrop", 1)
  if Input.GetKeyDown(KeyCode.Return) then self:Continue() end
end

return Result
