-- The screens keep their places in a window of 2560 by 1440, and the battle's texts can be read.
-- scenario: drawn --window 2560x1440

require("support.layout").Tour("layout_large")
