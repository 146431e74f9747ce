-- Battle after battle, and restarts in the middle of one, leave nothing behind.
-- QUILLMOOR_SOAK=full makes that 50 battles and 20 restarts, and judges the process's memory too, which sanitizers distort.

local Arena = require("support.arena")
local Autopilot = require("battle.autopilot")
local S = require("support.scenario")
local startUp = ...

local IS_FULL = os.getenv("QUILLMOOR_SOAK") == "full"
local BATTLES, RESTARTS = IS_FULL and 50 or 4, IS_FULL and 20 or 3
local SETTLED = IS_FULL and 5 or 2 -- rounds that fill the caches
local MIB = 2 ^ 20
local MEMORY_LIMIT, HEAP_DRIFT, SCRIPT_DRIFT = 100, 1, 0.5 -- MiB

--- At the title screen, once the sounds have died away.
local function measure(series, round)
  S.Screen("ui.title")
  S.Seconds(3)
  ResourceManager.Instance:UnloadUnusedAssets()
  S.Frames(2)
  collectgarbage()
  collectgarbage()
  local now = { objects = Object.LiveCount(), script = collectgarbage("count") / 1024, heap = Memory.allocated / MIB }
  print(string.format("%s %d: %d objects, heap %.2f MiB, scripts %.2f MiB", series, round, now.objects, now.heap, now.script))

  if round == SETTLED then S.Keep(series, now) end
  if round <= SETTLED then return end
  local settled, when = S.Recall(series), string.format(" after %s %d", series, round)
  S.Equal(now.objects, settled.objects, "the number of live objects" .. when)
  S.Check(now.script < settled.script + SCRIPT_DRIFT, "the scripts' memory is flat" .. when)
  if not IS_FULL then return end
  S.Check(now.heap < settled.heap + HEAP_DRIFT, "the heap is flat" .. when)
  S.Check(Memory.peakResident / MIB < MEMORY_LIMIT, "the peak memory is within its limit" .. when)
end

if startUp == 1 then
  for round = 1, BATTLES do
    local battle = Arena.Enter()
    Autopilot.Start(battle)
    Arena.AwaitVictory(battle)
    Arena.Leave("Victory")
    measure("battle", round)
  end
else
  measure("restart", startUp - 1)
end

if startUp <= RESTARTS then
  local battle = Arena.Enter()
  Autopilot.Start(battle)
  S.Until("the first kill", function() return battle.kills > 0 end)
  S.Restart()
end
print(string.format("peak: %.1f MiB", Memory.peakResident / MIB))
