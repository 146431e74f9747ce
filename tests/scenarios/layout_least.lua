-- The screens keep their places in a window of 800 by 450, the least that the game is played in, and nothing of the
-- battle's screen overlaps.
-- scenario: drawn --window 800x450

require("support.layout").Tour("layout_least", { small = true })
