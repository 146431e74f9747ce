/*
 * Copies, draws and clears textures outside the cameras' own work, and keeps the picture that
 * holds the screen. A plain Blit copies colour directly when the source is a colour render
 * texture, and otherwise goes through the Blit with a material, which draws a quad for each chosen
 * pass. The screen picture lives in one shared slot; ScreenPicture replaces it when the screen's
 * size changes, which ends earlier references to it.
 */
#include "engine/graphics/graphics.hpp"

#include "engine/core/log.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/private/camera_render.hpp"
#include "engine/graphics/private/gpu.hpp"
#include "engine/host/screen.hpp"

namespace engine {
namespace {

const Material& CopyMaterial() {
  static auto& material = *new AssetRef<Material>;
  if (!material) material = MakeAsset<Material>(Shader::Find("Hidden/Copy"));
  return *material;
}

void DrawPicture(const Texture& source, RenderTexture& destination, const Material& material, const ShaderPass& pass) {
  static const ShaderName kMainTexture = "_MainTex";
  static auto& values = *new ShaderValues;
  values.SetTexture(kMainTexture, const_cast<Texture&>(source));
  const Draw quad{.mesh = &Mesh::BuiltIn(Primitive::Quad),
                  .material = &material,
                  .matrix = Matrix4::Scaling({2, 2, 1}),
                  .overrides = &values};
  gpu::Submit(destination, {quad, *material.shader, pass, {}, {}, /*ignoreDepth=*/true});
  // The shared values must not go on naming a texture that may be gone by the next call.
  values.SetTexture(kMainTexture, nullptr);
}

}  // namespace

bool Graphics::IsAvailable() { return gpu::IsOpen(); }

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
  const auto* drawn = Cast<RenderTexture>(&source);
  if (!drawn || drawn->Format() == RenderTextureFormat::Depth) return Blit(source, destination, CopyMaterial());
  gpu::CopyColor(*drawn, gpu::PixelArea::Of(source), destination, gpu::PixelArea::Of(destination));
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material& material, int pass) {
  if (material.PassCount() == 0 || pass < kAllPasses || pass >= material.PassCount()) {
    return Log::Error("The material \"{0}\" has no pass {1} to blit with", material.GetName(), pass);
  }
  // A pass should not read the texture it writes, so it reads a temporary copy. The inner calls
  // have two different textures and do not come back here.
  if (&source == &destination) {
    if (destination.Format() == RenderTextureFormat::Depth) return;
    const auto copy = RenderTexture::GetTemporary(source.Width(), source.Height(), 0, destination.Format());
    Blit(source, *copy);
    Blit(*copy, destination, material, pass);
    return RenderTexture::ReleaseTemporary(copy);
  }

  const std::span passes(material.shader->ActiveSubShader().passes);
  // With kAllPasses each pass reads the same source and draws over the result of the one before.
  // The check at the top keeps subspan in range.
  for (const ShaderPass& each : pass == kAllPasses ? passes : passes.subspan(pass, 1)) {
    DrawPicture(source, destination, material, each);
  }
}

void Graphics::Clear(RenderTexture& target, Color color) { gpu::Clear(target, color); }

RenderTexture& Graphics::ScreenPicture() {
  constexpr int kDepthBits = 24;
  auto& picture = ScreenPictureSlot();
  if (!picture || picture->Width() != Screen::Width() || picture->Height() != Screen::Height()) {
    // Dragging the window's edge passes through many sizes, which are not worth pooling.
    Destroy(picture);
    picture = RenderTexture::GetTemporary(Screen::Width(), Screen::Height(), kDepthBits);
  }
  return *picture;
}

Image Graphics::CaptureScreen() {
  const auto& lastDrawn = ScreenPictureSlot();
  // Reads the last picture even if the window has since changed size, as ScreenPicture would
  // replace it with a new one.
  Image image = (lastDrawn ? *lastDrawn : ScreenPicture()).ReadPixels();
  image.MakeOpaque();
  return image;
}

DrawStatistics& Graphics::Statistics() {
  static DrawStatistics statistics;
  return statistics;
}

}  // namespace engine
