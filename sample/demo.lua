-- What ./run shows where there is no display: the game runs off-screen and leaves a picture.

Tasks.Start(function()
  local Title = require("ui.title")
  Tasks.WaitUntil(function() return Title:IsOpen() end)
  -- TODO(wire): the sample battle, to play itself here and print its result
  Tasks.WaitSeconds(0.5)
  Tasks.WaitEndOfFrame()

  local picture = os.getenv("QUILLMOOR_PICTURES") .. "/quillmoor.png"
  Graphics.CaptureScreen():SavePng(picture)
  print("The title screen is in " .. picture)
  Application.Quit(0)
end)
