-- Keeps the names of drops that lie together readable. The client puts each label over its drop; this lifts the text of
-- a later one above the earlier ones that it would cover.

local DropLabels = {}

local WIDTH, HEIGHT = 100, 17 -- the room that a name takes
local REST = 14 -- its height over a drop that lies alone

local function covered(placed, x, y)
  for _, other in ipairs(placed) do
    if math.abs(other.x - x) < WIDTH and math.abs(other.y - y) < HEIGHT then return other end
  end
end

--- The first child of `drops` is the template, and the others are the labels, oldest first.
function DropLabels.Stack(drops)
  local placed = {}
  for index = 1, drops.childCount - 1 do
    local label = drops:GetChild(index)
    local spot = label.localPosition
    local y = spot.y
    local other = covered(placed, spot.x, y)
    while other do
      y = other.y + HEIGHT + 1
      other = covered(placed, spot.x, y)
    end
    table.insert(placed, { x = spot.x, y = y })
    label:GetChild(0).localPosition = Vector3(0, REST + y - spot.y, 0)
  end
end

return DropLabels
