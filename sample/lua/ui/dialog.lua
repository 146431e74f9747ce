-- A question with two answers. Its texts are TOPIC.Heading, TOPIC.Text, TOPIC.Yes and TOPIC.No.

local Panel = require("core.panel")

local Dialog = Panel.New("Dialog")

function Dialog:Ask(topic, onYes, onNo)
  self:Close()
  Tasks.Start(self.Open, self, topic, onYes, onNo)
end

function Dialog:OnOpen(topic, onYes, onNo)
  self.topic, self.onYes = topic, onYes
  self:SetText("Heading", topic .. ".Heading")
  self:SetText("Text", topic .. ".Text")
  self:SetText("Yes/Label", topic .. ".Yes")
  self:SetText("No/Label", topic .. ".No")
  self:OnClick("Yes", self.Accept)
  self:OnClick("No", function() self:Answer(onNo) end)
end

function Dialog:Answer(action)
  self:Close()
  action()
end

function Dialog:Accept() self:Answer(self.onYes) end

Dialog.OnEscape = Dialog.Accept

function Dialog:OnUpdate()
  if Input.GetKeyDown(KeyCode.Return) then self:Accept() end
end

return Dialog
