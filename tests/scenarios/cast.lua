-- Every move of every hero reaches a foe, and the heroes' own AI can win the battle.
local S = require("support.scenario")
local Battle = require("battle.flow")

-- The state, the metres to the foe, and the status effect that it leaves there.
local MOVES = {
  { { "Attack01", 2 }, { "Attack02", 2 }, { "Attack03", 2 }, { "Shot", 7, "Stun" }, { "Area", 2 }, { "Fury", 6 } },
  { { "Attack01", 7 }, { "Attack02", 7 }, { "Attack03", 7 }, { "Shot", 7, "Burn" }, { "Area", 3, "Burn" }, { "Fury", 3, "Burn" } },
  { { "Attack01", 3 }, { "Attack02", 2 }, { "Attack03", 2 }, { "Shot", 7, "Chill" }, { "Area", 3, "Chill" }, { "Fury", 6, "Chill" } },
}
local CALLS = { "CallEmber", "CallWren", "CallRowan" }

local function fighters(class)
  local found = {}
  for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
    if fighter:GetComponent(class) and not fighter.isDead then found[#found + 1] = fighter end
  end
  return found
end

S.Screen("ui.title"):Close()
local battle = Battle.Start({ scene = "Arena", battleConfig = "Night" })
S.Until("the first wave", function() return battle.phase == "Fighting" and #fighters(Monster) == 4 end)

local foe = fighters(Monster)[1]
for _, other in ipairs(fighters(Monster)) do
  if other ~= foe then other:Kill(false) end
end
foe:UpdateAttributes({ maxHP = 1e6 })

local function perform(hero, state, distance)
  foe:RemoveAllStatusEffects()
  foe:LockCharacterAI(true)
  hero.moveAgent:Teleport(Vector3(0, 0, -4))
  foe.moveAgent:Teleport(Vector3(0, 0, distance - 4))
  local hp = foe.curHP
  hero:ChangeStateByName(state)
  S.Until(hero.name .. "'s " .. state .. " to hit", function() return foe.curHP < hp end, 4)
end

local function rest(hero)
  S.Until("quiet", function()
    return hero:GetCurrentStateName() == "Idle" and #hero.projectileList == 0 and #fighters(Puppet) == 0
  end)
end

for heroID, moves in ipairs(MOVES) do
  local hero = RoomStatic.GetSelfPlayerByHeroID(heroID)
  RoomStatic.SwitchSelfPlayer(hero.heroSlotIndex)
  S.Frames(2)
  S.Equal(RoomStatic.GetSceneRoot():GetComponentInChildren(GuardianPet) ~= nil, heroID == 1, "whether the owl is there")

  for _, move in ipairs(moves) do
    local state, distance, effect = unpack(move)
    perform(hero, state, distance)
    S.Check(not effect or foe:ContainsStatusEffect(effect), hero.name .. "'s " .. state .. " leaves its effect")
    rest(hero)
  end
  perform(hero, CALLS[heroID], 6)
  S.Equal(#fighters(Puppet), 1, "the number of spirits")
  rest(hero)
end

foe:Kill(false)
S.Until("the outcome", function()
  CharacterHelper.EnableSelfPlayerAI(true) -- also for a hero who has just stepped in for a fallen one
  return battle.outcome
end, 150)
S.Equal(battle.outcome, "Won")
