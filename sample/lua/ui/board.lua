-- The dice board: each roll of the die moves the token on by one to three squares, and a chest on the square where it
-- stops is the player's. From the last square the next roll takes it back to the start, where the chests are laid out
-- again.

local SceneScreen = require("ui.scene_screen")

local BoardScreen = SceneScreen.New("BoardScreen", "Board")

local CHEST_SQUARES = { 2, 4 }
local HIGHEST_ROLL = 3

function BoardScreen:OnOpen()
  self.board, self.square, self.chests, self.isRolling = Dungeon.current, 0, 0, false
  self:SetText("Roll/Label", "Board.Roll")
  self:SetText("Result", "Board.Start")
  self:OnClick("Roll", self.Roll)
  self:LayOutChests()
end

function BoardScreen:LayOutChests()
  local models = {}
  self.hasChest = {}
  for _, square in ipairs(CHEST_SQUARES) do
    models[#models + 1] = { slotIndex = square, resName = "chest" }
    self.hasChest[square] = true
  end
  self.board:SetSlotMats(models)
end

function BoardScreen:Roll()
  if self.isRolling then return end
  self.isRolling = true
  local last = self.board.slotRoot.childCount - 1
  local roll = Random.Range(1, HIGHEST_ROLL + 1)
  local target = self.square == last and 0 or math.min(self.square + roll, last)
  self:SetText("Result", "Board.Rolling")
  self.board:PlayDiceAnim("roll", function()
    if not self:IsOpen() then return end
    self:SetText("Result", target == 0 and "Board.Back" or "Board.Rolled", roll)
    self.board:MoveToSlot(target, function() self:Arrive(target) end)
  end)
end

function BoardScreen:Arrive(square)
  if not self:IsOpen() then return end
  self.square, self.isRolling = square, false
  if square == 0 then self:LayOutChests() end
  if self.hasChest[square] then
    self.hasChest[square] = nil
    self.chests = self.chests + 1
    self.board:RemoveSlotModel(square)
    self:SetText("Result", "Board.Chest", self.chests)
  elseif square == self.board.slotRoot.childCount - 1 then
    self:SetText("Result", "Board.End")
  end
end

function BoardScreen:OnUpdate()
  if Input.GetKeyDown(KeyCode.Space) or Input.GetKeyDown(KeyCode.Return) then self:Roll() end
end

return BoardScreen
