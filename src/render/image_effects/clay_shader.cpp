/*
 * Redraws a camera's picture through the clay shader, with a second texture for the backdrops.
 * FirstTick loads shader and texture and copies this instance's threshold and dot size to the
 * static values; Tick copies them back each frame, and RenderImage hands everything to the
 * material. Since the statics are shared, an instance that starts later replaces the values of
 * those already running.
 */
#include "render/image_effects/clay_shader.hpp"

#include "engine/assets/built_in_resources.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"

namespace quillmoor {
namespace {

constexpr float kTimeWrap = 100.0f;

// Background 0 gives (0.75, 0.5) and 6 gives (0.25, 0). An index outside 0 to 8 gives (0, 0), the
// same cell as 5.
Vector2 BackgroundCell(int background) {
  static constexpr Vector2 kCells[] = {{0.75f, 0.5f}, {0, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f},
                                       {0, 0},        {0.25f, 0}, {0.5f, 0},      {0.75f, 0}};
  return background >= 0 && background < std::ssize(kCells) ? kCells[background] : Vector2::zero;
}

}  // namespace

ENGINE_TYPE(Clay_Shader, Component) {
  type.Field("Background", &Clay_Shader::Background)
      .Field("DotSize", &Clay_Shader::DotSize)
      .Field("Inverse", &Clay_Shader::Inverse)
      .Field("Threshold", &Clay_Shader::Threshold);
}

void Clay_Shader::FirstTick() {
  ChangeThreshold = Threshold;
  ChangeDotSize = DotSize;
  Texture2_ = BuiltInResources::Load<Texture>("ClayShader");
  SCShader_ = Shader::Find("ClayShader/Clay");
  if (!Graphics::SupportsImageEffects()) SetEnabled(false);
}

void Clay_Shader::Tick() {
  Threshold = ChangeThreshold;
  DotSize = ChangeDotSize;
  Background = Math::Round(Background);
  Inverse = Math::Round(Inverse);
}

void Clay_Shader::RenderImage(RenderTexture& source, RenderTexture& destination) {
  if (!SCShader_) return Graphics::Blit(source, destination);

  TimeX_ += Time::Delta();
  // Starts again at 0 once it passes 100, so the value sent to the shader stays small.
  if (TimeX_ > kTimeWrap) TimeX_ = 0.0f;

  if (!SCMaterial_) SCMaterial_ = MakeAsset<Material>(SCShader_);
  Material& material = *SCMaterial_;
  const Vector2 cell = BackgroundCell(Math::RoundToInt(Background));
  material.SetFloat("_TimeX", TimeX_);
  material.SetFloat("_Distortion", Threshold);
  material.SetFloat("_DotSize", DotSize);
  material.SetFloat("_BackGroundX", cell.x);
  material.SetFloat("_BackGroundY", cell.y);
  material.SetTexture("_MainTex2", Texture2_);
  material.SetFloat("_Inverse", Inverse);
  Graphics::Blit(source, destination, material);
}

void Clay_Shader::Disabled() { DestroyImmediate(SCMaterial_); }

}  // namespace quillmoor
