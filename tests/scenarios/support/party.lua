-- For scenarios of several clients. They meet through files in the scenario's folder, so that what they compare does not
-- travel over the line that is being tested.

local S = require("support.scenario")
local Arena = require("support.arena")
local Autopilot = require("battle.autopilot")
local Battle = require("battle.flow")
local Data = require("battle.data")
local Fingers = require("battle.fingers")
local Launch = require("core.launch")
local Layout = require("support.layout")
local Server = require("battle.server")
local Shared = require("battle.shared")

local Party = { folder = os.getenv("QUILLMOOR_SCRATCH"), support = os.getenv("QUILLMOOR_SCENARIO"):match("^(.*)/") .. "/support" }

local players = 3 -- in the battle, whatever Party.Start is told
local PATIENCE = 240
local POS_SYNC_DELTA = 0.8
local FIXED_POINT_ERROR = 2 / 128

local deaths = {} -- the network ids of the monsters that have died here

local function path(name, player) return string.format("%s/%s.%d", Party.folder, name, player) end

--- Where this process's relay counts its bytes. A player started again has a relay of its own, and the first one's
--- relay goes on counting what the server still sends to the dead process.
local function tallyPath() return path("bytes" .. (os.getenv("QUILLMOOR_LIFE") or ""), Launch.player) end

local function read(file)
  local source = io.open(file)
  if not source then return nil end
  local text = source:read("*a")
  source:close()
  return text
end

function Party.Tell(name, value)
  local file = path(name, Launch.player)
  local draft = assert(io.open(file .. ".draft", "w"))
  draft:write(jsonEncode({ value or true }))
  draft:close()
  os.rename(file .. ".draft", file)
end

function Party.Hear(name, player)
  return jsonDecode(S.Until(name .. " from player " .. player, function() return read(path(name, player)) end, PATIENCE))[1]
end

--- Tells, and gives what everyone has told, by player.
function Party.Exchange(name, value)
  Party.Tell(name, value)
  local values = {}
  for player = 1, players do values[player] = Party.Hear(name, player) end
  return values
end

--- The sample's heroes, too tough to fall, with the player's name if it has one.
local function heroes(playerID, playerName)
  local party = Data.Heroes(playerID)
  for _, hero in ipairs(party) do
    hero.info.maxHP = hero.info.maxHP * 50
    hero.info.playerName = playerName
  end
  return party
end

--- Returns once the fight has begun. `options` are those of battle.shared, `line`: "good" or "bad", `again`: true
--- for a battle after the first, which does not begin at the title, and `names`: the players' names, by id.
function Party.Start(options)
  players = options.playerCount or players
  options.playerCount = players
  options.reach = function(port)
    local command = string.format("'%s/relay.py' %d %s '%s' 2>/dev/null &", Party.support, port, options.line, tallyPath())
    local relay = io.popen(command)
    local relayPort = relay:read("*n")
    relay:close()
    return relayPort
  end

  MessengerLuaHelper.AddListener("OnMonsterDead", 3, function(_, _, info) deaths[#deaths + 1] = info.networkID end)
  if not options.again then S.Screen("ui.title"):Close() end
  local names = options.names or {}
  local battle = Battle.Start({
    scene = "Arena",
    battleConfig = "Night",
    party = Shared.New(options),
    heroes = function(playerID) return heroes(playerID, names[playerID]) end,
  })
  S.Until("the start", function() return battle.phase == "Fighting" or battle.outcome end, PATIENCE)
  S.Equal(battle.outcome, nil, "the outcome at the start")
  return battle
end

--- Of the heroes and monsters in the room, by network id.
local function survey()
  local fighters = {}
  for _, fighter in ipairs(RoomStatic.GetFightableCharacters()) do
    local isHero = CharacterHelper.IsPlayer(fighter)
    if isHero or fighter:GetComponent(Monster) and not fighter.isDead then
      local place = fighter.transform.position
      local entry = { hp = fighter.curHP, isDead = fighter.isDead, name = fighter.name }
      if isHero and fighter.isActivated then entry.owner, entry.x, entry.z = fighter.playerID, place.x, place.z end
      fighters[tostring(fighter.networkID)] = entry
    end
  end
  return fighters
end

--- Says how one player's survey differs from another's, if it does. A hero's place is measured from where its owner has it:
--- two replicas may each be `posSyncDelta` away from there, on opposite sides.
local function difference(surveys, player, otherPlayer)
  for id, own in pairs(surveys[player]) do
    local other = surveys[otherPlayer][id]
    local isSame = other and math.abs(own.hp - other.hp) < 0.01 and own.isDead == other.isDead and own.owner == other.owner
    if isSame and own.owner == player then
      isSame = Vector2(own.x - other.x, own.z - other.z).magnitude <= POS_SYNC_DELTA + FIXED_POINT_ERROR
    end
    if not isSame then
      return string.format("player %d has %s, player %d has %s", player, valueToString(own), otherPlayer, valueToString(other))
    end
  end
end

local function firstDifference(surveys)
  for player = 1, players do
    for otherPlayer = 1, players do
      local fault = difference(surveys, player, otherPlayer)
      if fault then return fault end
    end
  end
end

--- With everyone at rest: all send their state, and then must see the same, once the records have arrived.
function Party.CheckAgreement(name)
  Party.Exchange(name)
  local fault
  for round = 1, 20 do
    CharacterHelper.ForceSyncState()
    S.Seconds(1)
    local surveys = Party.Exchange(name .. round, survey())
    fault = firstDifference(surveys)
    if not fault then return surveys[1] end
  end
  error("the clients disagree: " .. fault)
end

--- Plays until the battle is won, keeps the room open meanwhile, and compares.
function Party.FightToTheEnd(battle, pilotOptions, checkRoom)
  local hasCompared = false
  battle.options.onDecided = function() Tasks.WaitUntil(function() return hasCompared end) end

  local began = Time.real
  Autopilot.Start(battle, pilotOptions)
  S.Until("the victory", function() return battle.outcome end, PATIENCE)
  S.Equal(battle.outcome, "Won")
  local sent, received = read(tallyPath()):match("(%d+) +(%d+)")
  local seconds = Time.real - began
  io.stderr:write(string.format("Player %d sent %.0f and received %.0f bytes a second for %.0f s\n", Launch.player, sent / seconds, received / seconds, seconds))

  Party.CheckAgreement("end")
  S.Equal(#Arena.Monsters(), 0, "the number of monsters left")
  if checkRoom then checkRoom() end
  table.sort(deaths)
  local allDeaths = Party.Exchange("deaths", deaths)
  hasCompared = true
  S.Until("the end", function() return battle.phase == "Over" end, PATIENCE)
  return allDeaths
end

--- The first datagram of a KCP conversation whose one message is `message`.
local function openingWith(message)
  local package = string.char(4, 0, 0, #message) .. message
  return string.char(0x7b, 0, 0, 0, 0x51, 0, 0x80, 0) .. string.rep("\0", 12) .. string.char(#package, 0, 0, 0) .. package
end

--- Messages that the server cannot read: a response to nothing, a request without an id, an unknown route code, a type
--- that no client sends, and a route that nothing describes. Each costs a warning, which fails nothing.
local UNREADABLE = { "\4\5", "\0\0\3a.b{}", "\7\255\255", "\8", "\6\3a.b{}" }

--- Player 2 plays the stranger: it sends the server garbage and messages that it cannot read, and without having
--- logged in puts the host's hero far outside the arena, where no blow could throw it. Every frame is watched, as the
--- next true record would hide that.
local function checkThatAStrangerChangesNothing(battle)
  local hero, port = RoomStatic.GetPlayer(1), battle.party.replicationPort
  local farthest = 0
  local watch = Tasks.Start(function()
    while true do
      farthest = math.max(farthest, hero.transform.position.x)
      Tasks.WaitFrame()
    end
  end)
  S.Seconds(3)
  Party.Exchange("watching")
  if Launch.player == 2 then
    os.execute(string.format("for i in $(seq 50); do head -c $((i * 9)) /dev/urandom | bash -c 'cat >/dev/udp/127.0.0.1/%d'; done", port))
    for i, message in ipairs(UNREADABLE) do
      local file = path("unreadable" .. i, Launch.player)
      local out = assert(io.open(file, "wb"))
      out:write(openingWith(message))
      out:close()
      os.execute(string.format("bash -c 'cat \"%s\" >/dev/udp/127.0.0.1/%d'", file, port))
    end
    local stranger = Server.Open("127.0.0.1", port, false)
    local upload = { uid = 1, charID = hero.networkID, state = { posX = 100 * 128 } }
    stranger:notify("replicator.replicationHandler.uploadCharState", Json.Parse(jsonEncode(upload)))
    S.Seconds(1)
    WireClientManager.Instance:Disconnect(stranger)
  end
  Party.Exchange("stranger")
  Tasks.Stop(watch)
  S.Check(farthest < 20, "the host's hero has stayed in the arena")
end

--- Waits for the guide's next notice to come into full sight, and checks it as it was drawn: this text, within the
--- window, large enough to read, and clear of a stage's banner, which may be up at the same time. A drawn scenario
--- saves that frame as the picture `picture`.
function Party.AwaitNotice(text, picture)
  local guide = S.Screen("ui.guide")
  local label = guide:Find("Notice/Label", Label)
  local area = S.Until(string.format("a notice in sight, to be %q", text), function()
    return label.finalAlpha > 0.9 and Layout.Drawn(label)
  end, 4)
  S.Equal(label.text, text, "the notice in sight")
  S.Check(area.left >= 0 and area.right <= Screen.width and area.bottom >= 0 and area.top <= Screen.height,
    string.format("the notice, drawn from %.0f to %.0f across and %.0f to %.0f up, lies inside the window of %dx%d",
      area.left, area.right, area.bottom, area.top, Screen.width, Screen.height))
  Layout.CheckReadable("the notice", label)
  Layout.Apart({
    notice = Layout.DrawnParts("the notice", guide:Find("Notice")),
    banner = Layout.DrawnParts("the banner", guide:Find("Banner")),
  })
  S.Picture(picture)
end

--- Presses the second hero's button until that hero has stepped in.
function Party.SwitchHero()
  local first, fingers = RoomStatic.GetSelfPlayer(), Fingers.New()
  S.Until("the next hero", function()
    fingers:Hold("hero1", true)
    S.Seconds(0.1)
    fingers:Hold("hero1", false)
    S.Seconds(0.5)
    return RoomStatic.GetSelfPlayer() ~= first
  end, PATIENCE)
end

local function checkThatSwitchesAreSeen()
  Party.Exchange("begun")
  Party.SwitchHero()
  for player, networkID in ipairs(Party.Exchange("switched", RoomStatic.GetSelfPlayer().networkID)) do
    S.Until("the new hero of player " .. player, function() return RoomStatic.GetPlayer(player).networkID == networkID end)
  end
  Party.Exchange("switches seen")
end

--- The room waits quietly for longer than its server keeps a peer that sends nothing: the last player comes `late` real
--- seconds after the others have logged in to the replication server. Then all must still see each other's heroes move.
function Party.PlayAfterAQuietWait(options, late)
  if Launch.player < players then
    Tasks.Start(function()
      Tasks.WaitUntil(function() return WireClientManager.Instance.replicatorClient ~= nil end)
      Party.Tell("logged in")
    end)
  else
    for player = 1, players - 1 do Party.Hear("logged in", player) end
    S.Seconds(late)
  end

  local battle = Party.Start(options)
  local pilot = Autopilot.Start(battle, { keepHero = true })
  S.Until("the first kill", function() return battle.kills > 0 end, 120)
  pilot:Stop()
  Party.CheckAgreement("after the wait")
  Party.Exchange("agreed")
end

--- The whole battle, in which all must see the same monsters die.
function Party.Play(options)
  -- The host's own server does not pass room messages on, so there the heroes stay in their slots and the gate shut.
  local battle = Party.Start(options)
  if options.inApp then
    checkThatAStrangerChangesNothing(battle)
  else
    checkThatSwitchesAreSeen()
  end

  local allDeaths = Party.FightToTheEnd(battle, { keepHero = options.inApp }, function()
    if options.inApp then return end
    S.Equal(CharacterHelper.GetCurrentStateName(S.Find("BossGate")), "Opened", "the gate's state")
  end)
  S.Check(#allDeaths[1] >= 8, "the waves were fought")
  S.Equal(allDeaths[Launch.player], allDeaths[1], "the dead")
end

return Party
