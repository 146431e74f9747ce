-- The defeat with every frame drawn.
-- scenario: drawn --window 640x360 --fixed-step 0.04

require("support.arena").Lose()
