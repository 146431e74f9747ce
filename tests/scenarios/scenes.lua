-- The scenes beside the battle: the endless road, the hub, the world map, the dice board and the lobby.
-- scenario: drawn --window 640x360

local S = require("support.scenario")
local Await = require("core.await")
local Battle = require("battle.flow")

local raise = MessengerLuaHelper.Broadcast

local function checkPlace(transform, place, tolerance)
  S.Near((transform.position - place).magnitude, 0, tolerance, transform.name .. "'s distance from its place")
end

local function countBelow(name) return #CharacterHelper.QuerySceneTransforms(name .. "/.") end

local function inRoom(scene, battleConfig, play)
  local battle = Battle.Start({ scene = scene, battleConfig = battleConfig })
  S.Until("the start in " .. scene, function() return battle.phase == "Fighting" end, 120)
  S.Seconds(2)
  play(RoomStatic.GetSelfPlayer(), battle)
  battle:End("Left")
  S.Until("the end in " .. scene, function() return battle.phase == "Over" end)
end

local function inScene(name, play)
  local scene = Await(function(done) ResourceManager.Instance:LoadScene(name, done) end)
  S.Frames(3)
  play()
  ResourceManager.Instance:ClearScene(scene)
  S.Frames(2)
end

local function road(hero, battle)
  local objects = countBelow("Pieces")
  for wave = 1, 4 do
    local foes = S.Until("wave " .. wave, function()
      local alive = {}
      for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
        if fighter.faction ~= hero.faction and not fighter.isDead then alive[#alive + 1] = fighter end
      end
      return #alive >= 3 and alive
    end)
    local middle = (wave - 1) * 20
    S.Near(foes[1].transform.position.z, middle, 10, "the place of wave " .. wave)
    if wave == 2 then S.Picture("road") end

    local gates = CharacterHelper.QuerySceneTransforms("Pieces/^Front$")
    local gate = gates[(wave - 1) % 3 + 1]
    S.Near(gate.position.z, middle, 0.01, "the place of the rearmost piece")
    S.Check(gate.object.activeSelf, "the way is barred while the wave lives")
    S.Until("the way to open", function()
      for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
        if fighter.faction ~= hero.faction and not fighter.isDead then fighter:Kill() end
      end
      return not gate.object.activeSelf
    end)
    CharacterHelper.TeleportCharacter(hero.object, Vector3(0, 0, middle + 14))
  end
  S.Equal(countBelow("Pieces"), objects, "the number of objects on the road")
end

local function hub(hero)
  local opened = S.Record("OnHomeOpenUI", 1)
  Home.current:LoadNpcCharacter(1, nil, "Herbalist", "Idle")
  S.Until("the herbalist", function() return countBelow("Herbalist/CharacterRoot") > 0 end)

  local start = hero.transform.position
  raise("OnMoveToNpc", "Unchecked", "Herbalist") -- With nobody to allow it, there is no walk.
  S.Seconds(0.5)
  LuaFunctionHelper.CheckHomeSeachToNpc = function(screen) return screen ~= "Locked" end
  raise("OnMoveToNpc", "Locked", "Herbalist")
  S.Seconds(0.5)
  checkPlace(hero.transform, start, 0.2)

  raise("OnMoveToNpc", "Potions", "Herbalist")
  S.Until("the potion shop", function() return opened[1] end)
  checkPlace(hero.transform, S.Find("Herbalist").transform.position, 3)
  S.Picture("hub")

  -- The hermit lives on the island: the walk goes to the raft, which carries the hero over, and on from where it lands.
  local transfers = S.Record("OnTransferCompleted", 1)
  raise("OnMoveToNpc", "Riddles", "Hermit")
  S.Until("the hermit", function() return opened[2] end)
  S.Equal(#transfers, 1, "the crossings")
  checkPlace(hero.transform, S.Find("Hermit").transform.position, 3)
  S.Equal(opened, { { "Potions" }, { "Riddles" } })
end

local function map()
  local ford = S.Find("Ford").transform
  Await(function(done) WorldMap.current:SetCameraRootPos(ford, done) end)
  checkPlace(WorldMap.current.cameraRoot, ford.position, 0.01)
  S.Picture("map")

  local function pickAt(position)
    local point = S.Find("Eye"):GetComponent(Camera):WorldToScreenPoint(position)
    S.Touch(TouchPhase.Began, Vector2(point.x, point.y))
    local stage = WorldMap.current:PickStage()
    S.Touch(TouchPhase.Ended, Vector2(point.x, point.y))
    return stage and stage.name
  end
  S.Equal(pickAt(S.Find("Circle").transform.position), "Circle")
  S.Equal(pickAt(Vector3(0, 8, 0)), nil)
end

local function board()
  local dungeon = Dungeon.current
  dungeon:SetSlotMats({ { slotIndex = 2, resName = "chest" }, { slotIndex = 5, resName = "chest" } })
  Await(function(done) dungeon:PlayDiceAnim("roll", done) end)
  Await(function(done) dungeon:MoveToSlot(4, done) end)
  checkPlace(dungeon.player, dungeon.slotRoot:GetChild(4).position, 0.01)
  S.Picture("board")
end

local function lobby()
  LobbyHelper.EnablePoint("Login")
  Await(LobbyHelper.PlayLoginAnimation)
  checkPlace(LobbyHelper.GetCameraRoot(), Vector3(0, 1.5, -5), 0.1)

  local avatar = Await(function(done) CharacterHelper.CreateUIAvatar(S.Find("Lobby").transform, "Herbalist", 0, done) end)
  LobbyHelper.ShowAvatar(avatar, "Creation")
  raise("OnCharacterCreationLookPos", "CloseUp")
  S.Seconds(1)
  checkPlace(LobbyHelper.GetCameraRoot(), S.Find("CloseUp").transform.position, 0.01)

  LobbyHelper.ShowAvatar(avatar, "Default")
  S.Check(avatar.activeInHierarchy, "the avatar is on show")
  S.Frames(2)
  S.Picture("lobby")
end

S.Screen("ui.title"):Close()
inRoom("Road", "Endless", road)
inRoom("Hub", "Evening", hub)
inScene("Map", map)
inScene("Board", board)
inScene("Lobby", lobby)
