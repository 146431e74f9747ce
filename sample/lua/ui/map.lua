-- The world map: the player drags it or steers it with the keys, and flies to the stone that is clicked or that Tab
-- picks next. The name of that place shows at the top.

local SceneScreen = require("ui.scene_screen")

local MapScreen = SceneScreen.New("MapScreen", "Map")

local KEY_SPEED = 0.6 -- of the map a second

local function axis(less, lessArrow, more, moreArrow)
  local function held(key, arrow) return (Input.GetKey(key) or Input.GetKey(arrow)) and 1 or 0 end
  return held(more, moreArrow) - held(less, lessArrow)
end

local function clamp(value) return math.max(0, math.min(1, value)) end

--- How far the stones lie apart, across and down: the area over which the bars move the view.
local function extentOf(stages)
  local left, right, bottom, top = math.huge, -math.huge, math.huge, -math.huge
  for _, stage in ipairs(stages) do
    local place = stage.position
    left, right = math.min(left, place.x), math.max(right, place.x)
    bottom, top = math.min(bottom, place.y), math.max(top, place.y)
  end
  return math.max(right - left, 1), math.max(top - bottom, 1)
end

function MapScreen:OnOpen()
  self.map, self.picked = WorldMap.current, nil
  self:Find("Name", Label).text = ""
  self:Pan(0.5 - self.map.scrollBarH.value, 0.5 - self.map.scrollBarV.value) -- the whole map in view

  local drag = EventListener.Get(self:Find("Drag"))
  drag.onDrag = function(_, delta) self:Follow(delta) end
  drag.onClick = function() self:Pick() end
end

--- Moves the view so that the map keeps under the pointer as it drags.
function MapScreen:Follow(delta)
  local eye = self.map.cameraRoot:GetComponentInChildren(Camera)
  local viewHeight = 2 * eye.transform.localPosition.magnitude * math.tan(math.rad(eye.fieldOfView) / 2)
  local unitsPerPixel = viewHeight / Screen.height
  local width, height = extentOf(self.map.stages)
  self:Pan(-delta.x * unitsPerPixel / width, delta.y * unitsPerPixel / height)
end

--- Moves the view by fractions of the map, right and down.
function MapScreen:Pan(right, down)
  local across, downward = self.map.scrollBarH, self.map.scrollBarV
  across.value, downward.value = clamp(across.value + right), clamp(downward.value + down)
end

function MapScreen:Pick()
  local stage = self.map:PickStage()
  if stage and stage.parent == self.map.stageRoot then self:FlyTo(stage) end
end

function MapScreen:FlyTo(stage)
  self.picked = stage
  self:SetText("Name", "Map." .. stage.name)
  self.map:SetCameraRootPos(stage, function() end)
end

--- The stone after the one picked last, in the map's order.
function MapScreen:NextStage()
  local stages = self.map.stages
  for index, stage in ipairs(stages) do
    if stage == self.picked then return stages[index % #stages + 1] end
  end
  return stages[1]
end

function MapScreen:OnUpdate()
  if Input.GetKeyDown(KeyCode.Tab) then self:FlyTo(self:NextStage()) end
  local right = axis(KeyCode.A, KeyCode.LeftArrow, KeyCode.D, KeyCode.RightArrow)
  local down = axis(KeyCode.W, KeyCode.UpArrow, KeyCode.S, KeyCode.DownArrow)
  if right ~= 0 or down ~= 0 then self:Pan(right * KEY_SPEED * Time.delta, down * KEY_SPEED * Time.delta) end
end

return MapScreen
