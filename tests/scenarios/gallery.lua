-- A picture of each effect in the showcase scene, and a check that it changes what it should.
-- scenario: drawn --window 640x360

local Await = require("core.await")
local S = require("support.scenario")

--- Ripples, which the better qualities switch on, come at random places and so also where a check looks.
local function setQuality(level)
  GameSettings.SetQuality(GameQuality[level])
  for _, ripples in ipairs(SceneObject.FindComponents("Wave", false)) do ripples.enabled = false end
end

S.Screen("ui.title"):Close()
setQuality("Low")
Await(function(done) ResourceManager.Instance:LoadScene("Showcase", done) end)
S.Frames(2)

local showcase = S.Find("Showcase").transform
local sceneCamera = showcase:Find("Cameras/SceneCamera"):GetComponent(Camera)

local function show(path, shown) showcase:Find(path).object:SetActive(shown) end

local function picture(name)
  S.Frames(2)
  return S.Picture("gallery-" .. name)
end

--- The colour at a point of the world.
local function at(image, x, y, z)
  local point = sceneCamera:WorldToScreenPoint(Vector3(x, y, z))
  return image:GetPixel(point.x, point.y)
end

--- The largest step in brightness from one pixel to the next, across an upright edge at a point of the world.
local function sharpness(image, x, y, z)
  local point, largest = sceneCamera:WorldToScreenPoint(Vector3(x, y, z)), 0
  for offset = -6, 5 do
    local left, right = image:GetPixel(point.x + offset, point.y), image:GetPixel(point.x + offset + 1, point.y)
    largest = math.max(largest, math.abs(left.r + left.g + left.b - right.r - right.g - right.b))
  end
  return largest
end

local function halo(image) return at(image, 0, 1.97, 0).b end
local function nearEdge(image) return sharpness(image, -1.85, 1.3, 0.35) end
local function footEdge(image) return sharpness(image, -1.85, 0.1, 0.35) end -- what lies behind is near too
local function farEdge(image) return sharpness(image, -10.35, 0.6, 11.65) end

-- The render features

local plain = picture("plain")
setQuality("Med")
local bloom = picture("bloom")
S.Check(halo(bloom) > halo(plain) + 0.004, "the bloom spreads the crystal's light")
S.Check(at(bloom, 0, -1.3, 0).b < 0.5, "the pond shows no reflection at medium quality")

setQuality("High")
S.Seconds(0.5)
local glow = picture("glow-and-reflection")
S.Check(halo(glow) > halo(bloom) + 0.02, "the glow adds to the bloom")
S.Check(at(glow, 0, -1.2, 0).b > 0.6, "the pond reflects the crystal")

GameMainCamera.Instance:MotionBlur(Vector3(0, 1.3, 0), 2)
S.Check(farEdge(picture("motion-blur")) < farEdge(glow) / 2, "the motion blur softens what is far from its centre")
S.Seconds(0.5)

GameMainCamera.Instance:EnableBlur(true)
S.Check(nearEdge(picture("blur")) < nearEdge(glow) / 4, "the blur softens everything")
GameMainCamera.Instance:EnableBlur(false)

show("SeeThrough", true)
S.Check(at(picture("see-through"), -2.8, 1, 2).b > at(glow, -2.8, 1, 2).b + 0.1, "the lurker shows through its pillar")
show("SeeThrough", false)

-- The image effects

local function through(camera, name)
  show("Cameras/" .. camera, true)
  local image = picture(name)
  show("Cameras/" .. camera, false)
  return image
end

show("Cameras/SceneCamera", false)

local newBloom = through("NewBloom", "new-bloom")
S.Check(halo(newBloom) > halo(plain) + 0.02, "the crystal glows")
S.Check(newBloom:GetPixel(2, 357).b < plain:GetPixel(2, 357).b / 2, "the vignette darkens the corners")

local depth = through("DepthField", "depth-of-field")
S.Check(footEdge(depth) > footEdge(glow) * 0.7, "the focus stays sharp")
S.Check(farEdge(depth) < farEdge(plain) / 2, "the distance is blurred")

S.Check(halo(through("LoginBloom", "login-bloom")) > halo(plain) + 0.02, "the login's bloom brightens")
S.Check(nearEdge(through("CameraBlur", "camera-blur")) < nearEdge(plain) / 4, "the camera's blur softens everything")

show("Cameras/SceneCamera", true)
showcase:Find("Pond"):GetComponent("Wave").enabled = true
S.Seconds(1)
picture("ripples")
