-- The screens keep their places in a window of 1280 by 720, the size that they are designed at, and the battle's texts
-- can be read.
-- scenario: drawn --window 1280x720

require("support.layout").Tour("layout_middle")
