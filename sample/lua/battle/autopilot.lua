-- Plays the local player's heroes as a person might, through the battle panel's controls alone.

local Fingers = require("battle.fingers")

local Autopilot = {}
Autopilot.__index = Autopilot

local REACH = 1.3 -- from the hero's middle to its foe's body
local SKILL_RANGE = 6
local TAP_TIME, TAP_INTERVAL, SKILL_INTERVAL, SWITCH_INTERVAL = 0.08, 0.16, 1.5, 9 -- seconds
local SKILLS = { "skill1", "skill2", "skill3", "skill4", "skill5", "dodge" }

local function flat(vector) return Vector3(vector.x, 0, vector.z) end

--- The nearest living opponent, and the way to it.
local function findFoe(hero)
  local foe, way
  for _, other in ipairs(RoomStatic.GetFightableCharacters()) do
    if other.faction ~= hero.faction and not other.isDead and other.object.activeInHierarchy then
      local offset = flat(other.transform.position - hero.transform.position)
      if not way or offset.magnitude < way.magnitude then foe, way = other, offset end
    end
  end
  return foe, way
end

local fingerIDs = {}

--- Plays until the battle is decided, or until Stop. With `keepHero` it never switches heroes.
function Autopilot.Start(battle, options)
  local pilot = setmetatable({ fingers = Fingers.New(fingerIDs), skill = 0, switches = 0, nextSkill = 0 }, Autopilot)
  pilot.nextSwitch = options and options.keepHero and math.huge or Time.now + SWITCH_INTERVAL
  pilot.task = Tasks.Start(function()
    while not battle.outcome do pilot:Act() end
    pilot.fingers:LiftAll()
  end)
  return pilot
end

function Autopilot:Stop()
  Tasks.Stop(self.task)
  self.fingers:LiftAll()
end

function Autopilot:Tap(control)
  self.fingers:Hold(control, true)
  Tasks.WaitSeconds(TAP_TIME)
  self.fingers:Hold(control, false)
  Tasks.WaitSeconds(TAP_INTERVAL - TAP_TIME)
end

function Autopilot:Run(way)
  local view = GameMainCamera.Instance.camera.transform
  self.fingers:Steer(Vector3.Dot(way, view.right), Vector3.Dot(way, flat(view.forward).normalized))
  Tasks.WaitFrame()
end

--- The next of the skills in turn whose button is ready.
function Autopilot:PickSkill()
  for _ = 1, #SKILLS do
    self.skill = self.skill % #SKILLS + 1
    local button = Fingers.Find(SKILLS[self.skill])
    local mask = button and button.transform:Find("ReleaseMask")
    if button and not (mask and mask.object.activeInHierarchy) then return SKILLS[self.skill] end
  end
  return "attack"
end

function Autopilot:Act()
  local hero = RoomStatic.GetSelfPlayer()
  local foe, way
  if hero and not hero.isDead then foe, way = findFoe(hero) end
  if not foe then return self:Run(Vector3.zero) end

  if Time.now > self.nextSwitch then
    self.nextSwitch, self.switches = Time.now + SWITCH_INTERVAL, self.switches + 1
    self:Tap(self.switches % 2 == 1 and "hero1" or "hero2")
  elseif Time.now > self.nextSkill and way.magnitude < SKILL_RANGE and not hero.isAttacking then
    self.nextSkill = Time.now + SKILL_INTERVAL
    self.fingers:Steer(0, 0)
    self:Tap(self:PickSkill())
  elseif way.magnitude > REACH + foe.bodyRadius then
    self:Run(way)
  elseif Time.now > self.nextSkill then
    -- Lets the combo run out, as a skill cannot always cut it short.
    self:Run(Vector3.zero)
  else
    self.fingers:Steer(0, 0)
    self:Tap("attack")
  end
end

return Autopilot
