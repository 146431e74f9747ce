-- The global functions through which the client converts, copies and prints script tables.

local cjson = require("cjson")

jsonEncode = cjson.encode
jsonDecode = cjson.decode

local function copy(value, copies)
  if type(value) ~= "table" then return value end
  if copies[value] then return copies[value] end

  local result = {}
  copies[value] = result
  for key, member in pairs(value) do
    result[copy(key, copies)] = copy(member, copies)
  end
  return setmetatable(result, getmetatable(value))
end

function deepcopy(value) return copy(value, {}) end

local function describe(value, open)
  if type(value) == "string" then return string.format("%q", value) end
  if type(value) ~= "table" then return tostring(value) end
  if open[value] then return "<cycle>" end

  open[value] = true
  local members = {}
  for key, member in pairs(value) do
    members[#members + 1] = tostring(key) .. " = " .. describe(member, open)
  end
  open[value] = nil
  table.sort(members)
  return "{" .. table.concat(members, ", ") .. "}"
end

function valueToString(value) return describe(value, {}) end
