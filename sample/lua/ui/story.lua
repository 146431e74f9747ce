-- Fills the client's slots for dialogues and the black screen while it is open, and holds the tutorial's guide.
-- The dialogue NAME has the texts NAME.Speaker and NAME.Text, and ends with a tap, Enter or Space.

local Dialog = require("ui.dialog")
local Panel = require("core.panel")

local Story = Panel.New("Story")

local FADE_TIME = 0.3 -- seconds

local raise = MessengerLuaHelper.Broadcast

function Story:OnOpen()
  self.guide = self.object:GetComponent(UITutorial)
  self.black, self.blackTarget = self:Find("Black", "Panel"), 0
  self:OnClick("Speech/Dim", self.EndDialogue)

  DialogueManager.showDialogueAction = function(id, onClosed) return self:ShowDialogue(id, onClosed) end
  LuaFunctionHelper.FadeInBlackScreen = function(done) self:Fade(1, done) end
  LuaFunctionHelper.FadeOutBlackScreen = function(done) self:Fade(0, done) end
end

function Story:OnClose()
  self.guide:CloseMask()
  self.dialogue, self.onFaded = nil, nil
  DialogueManager.showDialogueAction = nil
  LuaFunctionHelper.FadeInBlackScreen, LuaFunctionHelper.FadeOutBlackScreen = nil, nil
end

function Story:ShowDialogue(id, onClosed)
  if self.dialogue then return false end
  self.dialogue = { id = id, onClosed = onClosed }
  self:SetText("Speech/Box/Speaker", id .. ".Speaker")
  self:SetText("Speech/Box/Text", id .. ".Text")
  self:SetText("Speech/Box/Next", "Story.Next")
  self:Find("Speech"):SetActive(true)
  raise("OnStartDialogue", id)
  return true
end

function Story:EndDialogue()
  local dialogue = self.dialogue
  self.dialogue = nil
  self:Find("Speech"):SetActive(false)
  raise("OnFinishDialogue", dialogue.id)
  if dialogue.onClosed then dialogue.onClosed() end
end

--- Freezes the game and darkens all but a button of the battle panel, until its press has raised the tutorial event.
function Story:PointAt(control, textKey, eventID)
  self:SetText("Tutorials/Mask/Tip", textKey)
  self:Find("Tutorials/Mask/Tip"):SetActive(true)
  self.guide:ShowMask(control, control.transform:Find("Socket").object, nil, "Finger", "OnPress", eventID, "", true, true, false)
end

function Story:Fade(alpha, done) self.blackTarget, self.onFaded = alpha, done end

function Story:OnUpdate()
  local isAnswered = Input.GetKeyDown(KeyCode.Return) or Input.GetKeyDown(KeyCode.Space)
  if self.dialogue and isAnswered and not Dialog:IsOpen() then self:EndDialogue() end
  local step, left = Time.unscaledDelta / FADE_TIME, self.blackTarget - self.black.alpha
  if math.abs(left) > step then
    self.black.alpha = self.black.alpha + (left > 0 and step or -step)
    return
  end
  local done = self.onFaded
  self.black.alpha, self.onFaded = self.blackTarget, nil
  if done then done() end
end

return Story
