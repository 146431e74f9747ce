-- What ./run shows where there is no display: the game plays its battle off-screen, prints the result and leaves a picture.

local PICTURE_TIME, TIME_LIMIT = 7, 240 -- seconds of the battle

local function savePicture()
  local path = os.getenv("QUILLMOOR_PICTURES") .. "/quillmoor.png"
  Tasks.WaitEndOfFrame()
  Graphics.CaptureScreen():SavePng(path)
  print("A picture of the battle is in " .. path)
end

local function play()
  local Battle = require("battle.flow")
  local Dialog = require("ui.dialog")
  local Title = require("ui.title")

  Tasks.WaitUntil(function() return Title:IsOpen() end)
  Title:Play()
  Tasks.WaitUntil(function() return Battle.current end)
  local battle = Battle.current
  Tasks.WaitUntil(function() return battle.phase ~= "Loading" end)

  require("battle.autopilot").Start(battle)
  Tasks.WaitUntil(function() return battle.outcome or battle.seconds > PICTURE_TIME end)
  savePicture()
  while battle.phase ~= "Over" do
    if Dialog:IsOpen() then Dialog:Accept() end
    if battle.seconds > TIME_LIMIT then battle:End("Left") end
    Tasks.WaitFrame()
  end
  return battle
end

Tasks.Start(function()
  local ok, battle = xpcall(play, debug.traceback)
  print(ok and string.format("%s after %.0f s: %d monsters slain, %d drops gathered, risen %d times", battle.outcome,
    battle.seconds, battle.kills, #battle.rewards, battle.relives) or battle)
  Application.Quit(ok and battle.outcome == "Won" and 0 or 1)
end)
