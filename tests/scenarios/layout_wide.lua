-- The screens keep their places in a window of 2560 by 1080, and the battle's texts can be read.
-- scenario: drawn --window 2560x1080

require("support.layout").Tour("layout_wide")
