-- The defeat with every frame drawn.
-- scenario: drawn --window 640x360

require("support.arena").Lose()
