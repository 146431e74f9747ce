-- The base of every screen.
--
--     local Shop = Panel.New("Shop")            -- the template sample/ui/Shop.yaml
--     function Shop:OnOpen(wares)               -- gets the arguments of Shop:Open
--       self:SetText("Heading", "Shop.Heading")
--       self:OnClick("Back", self.Close)
--     end
--
-- A screen may also have OnClose, OnEscape, and OnUpdate, which runs every frame.

local Text = require("core.text")

local Panel = {}
Panel.__index = Panel

-- The client calls all of these on a panel's module, and logs each one that is missing.
local HOOKS = {
  "PreAwake", "Awake", "PostAwake", "Start", "PreEnable", "OnEnable", "PostEnable", "PreDisable", "OnDisable",
  "PostDisable", "OnApplicationPause", "OnClick", "PreDestroy", "OnDestroy", "PostDestroy",
}

local opened = {} -- the topmost last
local DESIGN_WIDTH, DESIGN_HEIGHT = 1280, 720 -- of every screen's root

local function ignore() end

local function release(panel)
  if not panel.object then return end
  if panel.OnClose then panel:OnClose() end
  if panel.OnUpdate then UpdateBeat:Remove(panel.OnUpdate, panel) end
  MessengerLuaHelper.RemoveListenersByReceiver(panel)
  panel.object = nil
  for index = #opened, 1, -1 do
    if opened[index] == panel then table.remove(opened, index) end
  end
end

function Panel.New(resource)
  local panel = setmetatable({ resource = resource, module = resource .. "Panel" }, Panel)
  local hooks = {}
  for _, name in ipairs(HOOKS) do hooks[name] = ignore end
  -- The object may also go with its scene.
  hooks.OnDestroy = function() release(panel) end
  _G[panel.module] = hooks
  return panel
end

--- Hands the Escape key to the topmost screen that takes it. Screens without OnEscape, such as one that only shows a
--- stage's story, let it through to those below.
function Panel.Escape()
  for index = #opened, 1, -1 do
    local panel = opened[index]
    if panel.OnEscape then return panel:OnEscape() end
  end
end

function Panel:IsOpen() return self.object ~= nil end

--- Loads and shows the screen, unless it is open or opening. Inside a task it returns once the screen is there.
function Panel:Open(...)
  if not self.object and not self.loading then
    local arguments, count = { ... }, select("#", ...)
    self.loading = true
    -- Screens are global resources, so that the atlas they share outlives the clearing of a scene.
    LuaHelper.GetPanelManager():CreatePanel(self.module, self.resource, true, function(object)
      self.object, self.loading = object, false
      opened[#opened + 1] = self
      if self.OnOpen then self:OnOpen(unpack(arguments, 1, count)) end
      if self.OnUpdate then UpdateBeat:Add(self.OnUpdate, self) end
    end)
  end
  while self.loading and coroutine.running() do Tasks.WaitFrame() end
end

function Panel:Close()
  if self.object then Object.DestroyImmediate(self.object) end
end

--- The object at a path below the screen, or its component of a class.
function Panel:Find(path, class)
  local transform = self.object.transform:Find(path) or error(self.resource .. " has no " .. path, 2)
  return class and transform:GetComponent(class) or transform.object
end

function Panel:SetText(path, key, ...) self:Find(path, Label).text = Text(key, ...) end

--- Scales a picture of the design's size so that it covers a window of any shape. What does not fit is cut off evenly
--- on both sides, or, with `keep` 1, all on the left, so that the right edge stays in view (-1 keeps the left edge).
function Panel:CoverWindow(path, keep)
  local height = self.object:GetComponent(WidgetRoot).activeHeight
  local width = height * Screen.width / Screen.height
  local scale = math.max(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
  local spare = (DESIGN_WIDTH * scale - width) / 2
  local transform = self:Find(path).transform
  transform.localScale = Vector3(scale, scale, 1)
  transform.localPosition = Vector3(-(keep or 0) * spare, 0, 0)
end

--- The handler gets the screen.
function Panel:OnClick(path, handler)
  self.object:GetComponent(LuaBehaviour):AddClick(self:Find(path), function() handler(self) end)
end

--- Listens to an event of the game for as long as the screen is open. The handler gets the screen first.
function Panel:Listen(event, argumentCount, handler)
  MessengerLuaHelper.AddListener(event, argumentCount, handler, self)
end

return Panel
