/*
 * Serves scripts with camera pictures, a tap test for players, the log level and the battery
 * charge. The picture functions form one chain: the path version calls the version without a
 * height, which derives one and calls the full version. That one renders through TakeScreenShot,
 * crops with ViewportOf and encodes a JPEG. A null camera ends the chain with an empty result
 * instead of an error.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/io/file.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "foundation/settings/game_layer.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor::UILuaHelper {
namespace {

constexpr float PickingRayLength = 1000.0f;
constexpr int kDepthBits = 16;

/// A picture of the same size, with the part that a camera's viewport covers moved to its corner.
Image ViewportOf(const Image& picture, Rect viewport) {
  // A camera that fills its target needs no move, so the pixel loop is skipped.
  if (viewport == Rect{0, 0, 1, 1}) return picture;
  const auto across = [&](float share) { return Math::RoundToInt(share * static_cast<float>(picture.Width())); };
  const auto up = [&](float share) { return Math::RoundToInt(share * static_cast<float>(picture.Height())); };

  Image part(picture.Width(), picture.Height());
  // With a 400 by 200 picture and the viewport {0.25, 0, 0.5, 1}, columns 100 to 299 land in
  // columns 0 to 199. The result keeps the full 400 by 200 size, and the loop writes nothing
  // outside the moved part.
  for (int y = 0; y < up(viewport.height); ++y) {
    for (int x = 0; x < across(viewport.width); ++x) {
      part.SetPixel(x, y, picture.GetPixel(across(viewport.x) + x, up(viewport.y) + y));
    }
  }
  return part;
}

}  // namespace

AssetRef<RenderTexture> CreateRenderTexture(int width, int height, int antiAliasing) {
  // The texture comes from the temporary pool and is handed over still in use, so releasing it is
  // left to the caller.
  const AssetRef<RenderTexture> target = RenderTexture::GetTemporary(width, height, kDepthBits);
  target->antiAliasing = antiAliasing;
  return target;
}

Ref<Camera> GetCameraInChildren(Node node) { return node ? node->GetComponentInChildren<Camera>() : nullptr; }

// Leaves the camera without a target texture afterwards, whatever target it had before the call.
void TakeScreenShot(Ref<Camera> camera, Ref<RenderTexture> target) {
  if (!camera) return;
  camera->targetTexture = target;
  camera->Render();
  // The reference is tested again because the camera may have gone while Render ran.
  if (camera) camera->targetTexture = nullptr;
}

std::optional<Bytes> BuildScreenShotImageBytes(Ref<Camera> camera, int width, bool saveToFile) {
  if (!camera) return std::nullopt;
  // Keeps the camera's proportions: 640 wide on a 1920 by 1080 camera gives 640 * 1080 / 1920 =
  // 360. The product is formed in 64 bits so that large sizes don't overflow, and a camera with no
  // width gives height 0 instead of a division by zero.
  const std::int64_t height =
      camera->PixelWidth() == 0 ? 0 : std::int64_t{width} * camera->PixelHeight() / camera->PixelWidth();
  return BuildScreenShotImageBytes(camera, width, static_cast<int>(height), saveToFile);
}

std::optional<Bytes> BuildScreenShotImageBytes(Ref<Camera> camera, int width, int height, bool saveToFile) {
  if (!camera) return std::nullopt;
  // Read before rendering, so that nothing after TakeScreenShot depends on the camera still being
  // there.
  const Rect viewport = camera->rect;
  const AssetRef<RenderTexture> target = RenderTexture::GetTemporary(width, height);
  // Returns the texture to the pool on every way out, including an exception from reading,
  // encoding or saving.
  const ScopeExit giveBack([&] { RenderTexture::ReleaseTemporary(target); });
  TakeScreenShot(camera, target);

  const std::string jpeg = ViewportOf(target->ReadPixels(), viewport).EncodeJpeg();
  Bytes bytes(jpeg.begin(), jpeg.end());
  if (saveToFile) SaveScreenShotFile(bytes);
  return bytes;
}

// The name is fixed, so each saved picture replaces the one before it.
std::string SaveScreenShotFile(const Bytes& bytes) {
  const std::string path = Format("{0}/ScreenShot.jpg", Folders::Writable());
  ReplaceFile(path, std::string(bytes.begin(), bytes.end()));
  Log::Info("New screenshot: {0}, size : {1} bytes", path, bytes.size());
  return path;
}

std::optional<std::string> BuildScreenShotImagePath(Ref<Camera> camera, int width) {
  // Passes false because the file is written below, where its path is needed; true would write it
  // twice.
  const std::optional<Bytes> bytes = BuildScreenShotImageBytes(camera, width, false);
  if (!bytes) return std::nullopt;
  return SaveScreenShotFile(*bytes);
}

// Gives an empty table when there is no camera, when the ray hits nothing within its length, or
// when the collider's object has no Player.
ScriptTable PickPlayer() {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  if (!camera) return {};
  // The two layer masks are joined, so the ray can meet the user's own hero as well as other
  // players.
  const int heroLayers = GameLayer::MB(GameLayer::ID::Player()) | GameLayer::MB(GameLayer::ID::SelfPlayer());
  const Ray ray = camera->ScreenPointToRay(WidgetInput::CurrentTouch().position);
  const std::optional<RayHit> hit = Physics::Raycast(ray, PickingRayLength, heroLayers);
  const Ref<Player> player = hit ? hit->collider->GetComponent<Player>() : nullptr;
  return player ? player->playerData.luaData : ScriptTable();
}

// Logging itself stays on in both cases; false just raises the filter so that errors still get
// through.
void EnableLog(bool enabled) {
  Log::SetEnabled(true);
  Log::SetFilter(enabled ? LogLevel::Log : LogLevel::Error);
}

// The result is a share of the full charge: level 80 on scale 100 gives 0.8. Without an activity,
// or when the host call fails, it is 0.
float GetBatteryLevel() {
  try {
    PhoneHost& host = PhoneHost::Current();
    if (!host.HasActivity()) return 0.0f;
    const BatteryReport report = host.ReadBattery();
    // A value of -1 in either field means there is no usable reading, and half a charge is
    // reported in its place.
    if (report.level == -1 || report.scale == -1) return 0.5f;
    return static_cast<float>(report.level) / static_cast<float>(report.scale);
  } catch (const HostError& error) {
    Log::Error("Failed to read android battery power; {0}", error);
    return 0.0f;
  }
}

}  // namespace quillmoor::UILuaHelper
