-- The battle panel. The client drives its controls, bars and plates; this picks whom they show. Open it before any hero
-- exists. While it is open, `controls` holds the objects that a finger can work.

local DropLabels = require("ui.drop_labels")
local Panel = require("core.panel")
local Text = require("core.text")
local HEROES = require("battle.tables.heroes")
local MONSTERS = require("battle.tables.monsters")

local Hud = Panel.New("Battle")

local HERO, BOSS, BUTTONS = "Frame/Party/Hero", "Frame/Top/Boss", "Frame/Buttons"
local FIRST_CALL_SLOT = 4 -- the last two skill buttons call the partners
local BOSS_LAYER_HP = 2000

local function rowOf(rows, column, value)
  for _, row in ipairs(rows) do
    if row[column] == value then return row end
  end
end

local function emblemOf(heroID) return "hero_" .. rowOf(HEROES, "heroID", heroID).template:lower() end

local function colouredItemName(itemID) return "[B8E4FF]" .. Text("Item." .. itemID) .. "[-]" end

function Hud:FindControls()
  local controls = {
    joystick = self:Find("Frame/JoystickArea/Base"),
    attack = self:Find(BUTTONS .. "/Attack"),
    dodge = self:Find(BUTTONS .. "/Dodge"),
    skills = {},
    heroes = { self:Find("Frame/Party/Partner1"), self:Find("Frame/Party/Partner2") },
  }
  for slot = 1, 5 do controls.skills[slot] = self:Find(BUTTONS .. "/Skills/Skill" .. slot) end
  return controls
end

function Hud:OnOpen()
  self.controls, self.drops = self:FindControls(), self:Find("Overhead/Drops").transform
  self.fallen = {}
  self:Find(HERO, CharacterInfoUIHandler):SetLuaHandler(self)
  self:Find(BOSS, CharacterInfoUIHandler):SetLuaHandler(self)
  LuaFunctionHelper.GetColoredItemName = colouredItemName

  self:Listen("OnSelfPlayerSwitched2", 2, self.OnHeroEntered)
  self:Listen("OnMonsterInit", 3, self.OnMonsterInit)
  self:Listen("OnRemotePlayerSwitched", 2, self.OnPlayerArrived)
end

function Hud:OnClose() self.controls, self.drops, self.boss, self.fallen = nil, nil, nil, nil end

--- The name of the hero behind a partner's button, in hero slot `index` + 1, if that hero has fallen: the one that
--- its portrait shows on the field.
function Hud:FallenPartner(index)
  for _, hero in ipairs(RoomStatic.GetSelfPlayers()) do
    if hero.heroSlotIndex == index + 1 and hero.isDead then return CharacterHelper.GetPlayerLuaInfo(hero).name end
  end
end

--- A fallen partner's portrait turns grey under a skull.
function Hud:MarkFallen(index, fallen)
  if (self.fallen[index] or false) == fallen then return end
  self.fallen[index] = fallen
  local button = self.controls.heroes[index].transform
  button:Find("Fallen").object:SetActive(fallen)
  UILuaHelper.SetGray(button:Find("Icon"), fallen)
end

--- Another player's plate says that the player is loading until it is told otherwise.
function Hud:OnPlayerArrived(info) CharacterHelper.SetPlayerOnlineTitle(info.playerID, "") end

function Hud:OnHeroEntered(hero)
  self:Find(HERO):SetActive(true)
  self:Find(HERO, CharacterInfoUIHandler):SetCharacter(hero)

  for _, partner in ipairs(RoomStatic.GetSelfPlayers()) do
    local index = partner.heroSlotIndex - 1
    if index > 0 then
      for _, button in ipairs({ self.controls.heroes[index], self.controls.skills[FIRST_CALL_SLOT + index - 1] }) do
        button.transform:Find("Icon"):GetComponent(Sprite).spriteName = emblemOf(partner.heroID)
      end
    end
  end
end

function Hud:OnMonsterInit(_, _, monster)
  if not monster:IsBoss() then return end
  self.boss = monster
  self:Find(BOSS):SetActive(true)
  local panel = self:Find(BOSS, CharacterInfoUIHandler)
  panel:SetHPBarBase(BOSS_LAYER_HP)
  panel:SetCharacter(monster)
end

function Hud:OnUpdate()
  DropLabels.Stack(self.drops)
  for index = 1, #self.controls.heroes do self:MarkFallen(index, CharacterHelper.IsHeroDead(index + 1)) end
  if self.boss and (not Object.IsAlive(self.boss) or self.boss.isDead) then
    self.boss = nil
    self:Find(BOSS):SetActive(false)
  end
end

-- The two info panels call these when they get a character.

function Hud:OnSetPlayer(info)
  self:Find(HERO .. "/Name", Label).text = info.name
  self:Find(HERO .. "/Icon", Sprite).spriteName = emblemOf(info.heroID)
end

function Hud:OnSetMonster(monsterID)
  self:Find(BOSS .. "/Name", Label).text = rowOf(MONSTERS, "monsterID", monsterID).name
end

return Hud
