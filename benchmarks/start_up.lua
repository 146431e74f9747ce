-- scripts/scenario build/release benchmarks/start_up.lua: the time to the title screen, with a fresh profile.
-- scenario: drawn realtime

require("support.scenario").Screen("ui.title")
print(string.format("%.2f s to the title screen", Time.real))
