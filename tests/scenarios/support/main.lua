-- The script that scripts/scenario hands to the client: runs the scenario as a task, and ends the process with it.

local startUp = ...
local path = os.getenv("QUILLMOOR_SCENARIO")
local folder = debug.getinfo(1, "S").source:match("^[@=]?(.*)/support/main%.lua$")

-- The client's own loader knows only the script package.
local function compile(file)
  local source = io.open(file)
  if not source then return nil end
  local text = source:read("*a")
  source:close()
  return assert(loadstring(text, "@" .. file:sub(#folder + 2)))
end

setmetatable(package.preload, {
  __index = function(_, name) return name:find("^support%.") and compile(folder .. "/" .. name:gsub("%.", "/") .. ".lua") end,
})

if os.getenv("QUILLMOOR_REALTIME") == "false" then Tasks.Start(require("support.pace")) end

Tasks.Start(function()
  local ok, message = xpcall(function() compile(path)(startUp) end, debug.traceback)
  io.stderr:write(ok and "[Passed]\n" or "[Failed] " .. tostring(message) .. "\n")
  Application.Quit(ok and 0 or 1)
end)
