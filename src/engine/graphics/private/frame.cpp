/*
 * Hooks two steps into the frame loop. The draw step resets the statistics, trims the texture pool
 * and, if the GPU is open, draws the base cameras and then the debug GUI over them; the shutdown
 * step resets the shared render state and closes the GUI.
 */
#include <algorithm>

#include "engine/core/contain.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/private/debug_gui_frame.hpp"
#include "engine/graphics/private/gpu.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

void DrawBaseCameras() {
  static std::vector<Ref<Camera>> ordered;
  ordered.clear();
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->renderType != CameraRenderType::Base) continue;
    // Inserts before the first camera of strictly greater depth, so equal depths keep the order of
    // Camera::All.
    const auto deeper = std::ranges::find_if(ordered, [&](Ref<Camera> other) { return other->depth > camera->depth; });
    ordered.insert(deeper, camera);
  }
  // Rendering one camera may destroy or disable another, hence the check here.
  for (const Ref<Camera>& camera : ordered) {
    if (camera && camera->IsActiveAndEnabled()) Contain([&] { camera->Render(); });
  }
}

void DrawFrame() {
  Graphics::Statistics() = {};
  RenderTexture::TrimPool();
  if (!gpu::IsOpen()) return;
  Graphics::Clear(Graphics::ScreenPicture(), Color::black);
  DrawBaseCameras();
  DrawDebugGui(Graphics::ScreenPicture());
}

void ForgetSharedLook() {
  RenderSettings::Current() = {};
  Shader::Globals().ClearValues();
  Graphics::invertCulling = false;
  CloseDebugGui();
}

const FrameStep drawFrame(FramePhase::Draw, &DrawFrame);
const FrameStep forgetSharedLook(FramePhase::Shutdown, &ForgetSharedLook);

}  // namespace
}  // namespace engine
