-- The keyboard steers, attacks, dodges, casts, switches heroes and pauses.

local Arena = require("support.arena")
local S = require("support.scenario")

local battle = Arena.Enter()
local function hero() return RoomStatic.GetSelfPlayer() end
local function rest() S.Until("the hero's rest", function() return Arena.HeroState() == "Idle" end) end

-- Without the monsters' blows, every state that the hero enters comes from a key.
S.Until("the first wave", function() return #Arena.Monsters() > 0 end)
UpdateBeat:Add(function()
  for _, monster in ipairs(RoomStatic.IsInBattleRoom() and Arena.Monsters() or {}) do monster.object:SetActive(false) end
end)

for _, walk in ipairs({ { KeyCode.W, "forward", 1 }, { KeyCode.S, "forward", -1 }, { KeyCode.D, "right", 1 }, { KeyCode.A, "right", -1 } }) do
  local key, axis, sign = unpack(walk)
  local start, direction = hero().transform.position, GameMainCamera.Instance.camera.transform[axis] * sign
  S.Key(key, 0.5)
  rest()
  S.Check(Vector3.Dot(hero().transform.position - start, direction) > 1, "the hero ran " .. sign .. " " .. axis)
end

S.Key(KeyCode.J, 0.05)
S.Check(hero().isAttacking, "J attacks")
rest()

local dodges = S.Record("OnSelfPlayerDodge", 0)
S.Key(KeyCode.K, 0.05)
rest()
S.Equal(#dodges, 1, "the number of dodges")

local casts = S.Record("OnSelfPlayerCastSkill", 3)
for _ = 1, 2 do
  S.Key(KeyCode.Digit1, 0.05)
  rest()
end
S.Equal(#casts, 1, "the number of casts of a skill that then cools down")

local heroes = { [hero().heroID] = true }
for _ = 1, 2 do
  local before = hero()
  S.Until("a switch", function()
    S.Key(KeyCode.Tab, 0.05)
    return hero() ~= before
  end)
  S.Check(not heroes[hero().heroID], "Tab brings a hero who has not had a turn")
  heroes[hero().heroID] = true
end

-- A hero's button lets go of the joystick, which a key that is still held takes up again.
S.Seconds(15)
local leaving = hero()
Input.SendKey(KeyCode.S, true)
S.Seconds(0.2)
S.Key(KeyCode.Tab, 0.05)
S.Seconds(0.5)
S.Check(hero() ~= leaving, "the hero was switched on the run")
S.Equal(Arena.HeroState(), "Run", "the new hero's state")
Input.SendKey(KeyCode.S, false)

S.Key(KeyCode.Escape)
local dialog, pausedAt = S.Screen("ui.dialog"), battle.seconds
S.Seconds(1)
S.Equal(battle.seconds, pausedAt, "the clock of a paused battle")
S.Key(KeyCode.Escape)
S.Check(not dialog:IsOpen() and battle.seconds > pausedAt, "the battle goes on")

S.Key(KeyCode.Escape)
S.Tap(S.Screen("ui.dialog"):Find("No"))
Arena.Leave("Retreat")
