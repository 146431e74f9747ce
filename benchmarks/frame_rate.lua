-- scripts/scenario build/release benchmarks/frame_rate.lua: the frame rate of the sample battle, drawn off-screen.
-- scenario: drawn realtime

local S = require("support.scenario")

local SECONDS = 30

require("battle.autopilot").Start(require("support.arena").Enter())
local firstFrame, began, processorTime = Time.frameCount, Time.real, os.clock()
S.Seconds(SECONDS)
local frames = Time.frameCount - firstFrame
print(string.format("%.1f frames a second at %dx%d; %.1f ms of processor time a frame, over all threads",
  frames / (Time.real - began), Screen.width, Screen.height, (os.clock() - processorTime) * 1000 / frames))
