-- The screens keep their places in a window of 1000 by 860, and the battle's texts can be read.
-- scenario: drawn --window 1000x860

require("support.layout").Tour("layout_tall")
