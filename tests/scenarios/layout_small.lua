-- The screens keep their places in a window of 960 by 540, and the battle's texts can be read.
-- scenario: drawn --window 960x540

require("support.layout").Tour("layout_small")
