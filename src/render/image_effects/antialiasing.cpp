/*
 * Supersamples one camera: it is made to draw into a texture scaled up from the screen's size, and
 * a display camera created here shows that texture. Enabled finds the camera and starts;
 * BeforeCull points the camera at the texture, and Tick restarts the pair when the screen's size
 * changes. Stopping clears the camera's target but keeps the texture, which is let go on
 * destruction or when another size is needed. A helper component adds all this to a camera under
 * one particular screen root.
 */
#include "render/image_effects/antialiasing.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

constexpr int kFallbackSide = 100;
constexpr int kDepthBits = 2;
constexpr int kResizeTolerance = 5;  ///< Pixels.
constexpr int kGenerationsToScreen = 3;

// A scale of 2 turns a side of 1080 into 2160. A product of 0 or less, as with a scale of 0, gives
// 100, so that no empty texture is requested.
int ScaledSide(int side, float scale) {
  const int scaled = Math::ToInt(scale * static_cast<float>(side));
  return scaled > 0 ? scaled : kFallbackSide;
}

}  // namespace

ENGINE_TYPE(TextureRenderer, Component) { type.Field("renderTexture", &TextureRenderer::renderTexture); }

void TextureRenderer::Created() {
  if (GetComponent<Camera>()) return;
  Log::Error("TargetCamera no Camera compotent");
  SetEnabled(false);
}

void TextureRenderer::RenderImage(RenderTexture& source, RenderTexture& destination) {
  Graphics::Blit(renderTexture ? *renderTexture : source, destination);
}

ENGINE_TYPE(Antialiasing, Component) {
  type.Field("scale", &Antialiasing::scale).Field("Format", &Antialiasing::Format);
}

void Antialiasing::Enabled() {
  selCamera_ = GetComponent<Camera>();
  if (selCamera_) return StartAntialiasing();
  Log::Error("on Camera");
  SetEnabled(false);
}

void Antialiasing::StartAntialiasing() {
  if (!selCamera_) return Log::Error("no Camera");
  screenX_ = Screen::Width();
  screenY_ = Screen::Height();
  FitTexture();
  if (!renderTargetCamera_) MakeDisplayCamera();
  // Handed over on each start, because FitTexture may just have replaced the texture.
  renderTargetCamera_->GetComponent<TextureRenderer>()->renderTexture = renderTexture_;
  rendering_ = true;
}

void Antialiasing::FitTexture() {
  const int width = ScaledSide(screenX_, scale);
  const int height = ScaledSide(screenY_, scale);
  if (renderTexture_ && renderTexture_->Width() == width && renderTexture_->Height() == height) return;

  RenderTexture::ReleaseTemporary(renderTexture_);
  renderTexture_ = RenderTexture::GetTemporary(width, height, kDepthBits, Format);
  renderTexture_->SetName("SSAARenderTexture");
}

void Antialiasing::MakeDisplayCamera() {
  renderTargetCamera_ = SceneObject::Create("TargetCamera");
  // It lives as long as this component runs, which a scene load need not end.
  renderTargetCamera_->KeepAcrossLoads();

  const Ref<Camera> display = renderTargetCamera_->AddComponent<Camera>();
  // The copy comes first, since the lines after it override what it brought along: this camera
  // must draw no layers, have no target texture and come after the source camera, whose picture it
  // shows.
  display->CopyFrom(*selCamera_);
  display->cullingMask = 0;
  display->targetTexture = nullptr;
  display->depth = selCamera_->depth + 0.5f;
  renderTargetCamera_->AddComponent<TextureRenderer>();
}

void Antialiasing::StopAntialiasing() {
  if (selCamera_) selCamera_->targetTexture = nullptr;
  if (const Ref<SceneObject> display = std::exchange(renderTargetCamera_, nullptr)) {
    display->SetActive(false);
    Destroy(display);
  }
  rendering_ = false;
}

void Antialiasing::Restart() {
  StopAntialiasing();
  StartAntialiasing();
  restart_ = false;
}

void Antialiasing::BeforeCull(Camera& camera) {
  if (!rendering_) return;
  restart_ |= std::abs(Screen::Width() - screenX_) > kResizeTolerance ||
              std::abs(Screen::Height() - screenY_) > kResizeTolerance;
  camera.targetTexture = renderTexture_;
}

void Antialiasing::Tick() {
  if (restart_ || Screen::Width() != screenX_ || Screen::Height() != screenY_) Restart();
}

ENGINE_TYPE(AddCameraAntialiasing, Component) { type.Field("uiRootName", &AddCameraAntialiasing::uiRootName); }

void AddCameraAntialiasing::Tick() {
  Ref<Transform> parent = GetTransform();
  // Climbs three parents. With fewer above it, the component looks again on the next tick;
  // otherwise the name left over is the third ancestor's.
  for (int generation = 0; generation < kGenerationsToScreen; ++generation) {
    parent = parent->GetParent();
    if (!parent) return;
    uiRootName = parent->GetName();
  }

  if (uiRootName == "UIHero(Clone)") {
    if (GetComponent<Antialiasing>() || !GetObject().AddComponent<Antialiasing>()) return;
  }
  Destroy(this);
}

}  // namespace quillmoor
