/*
 * Adds a constant colour to a camera's picture, by a shader that is registered here during static
 * initialisation. A second component finds the effect on the main camera, gives it its own values
 * and from then on switches it on and off together with itself. Its Tick does the finding, so its
 * Enabled has nothing to switch until that has succeeded.
 */
#include "render/image_effects/color_adjust_effect.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {
namespace {

const bool registered = Shader::RegisterBuiltIn(R"glsl(
name: Hidden/ColorAdjust
properties: {_MainTex: White, _Shift: [0, 0, 0, 0]}
passes: [{depthTest: Always, depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
uniform vec4 _Shift;
#fragment
void main() { outColor = texture(_MainTex, vUv) + vec4(_Shift.rgb + _Shift.a, 0.0); }
)glsl");

}  // namespace

ENGINE_TYPE(ColorAdjustEffect, Component) {
  type.Field("red", &ColorAdjustEffect::red)
      .Field("green", &ColorAdjustEffect::green)
      .Field("blue", &ColorAdjustEffect::blue)
      .Field("brightness", &ColorAdjustEffect::brightness);
}

void ColorAdjustEffect::RenderImage(RenderTexture& source, RenderTexture& destination) {
  static const ShaderName kShift = "_Shift";
  if (!material_) material_ = MakeAsset<Material>(Shader::Find("Hidden/ColorAdjust"));
  material_->SetVector(kShift, {red, green, blue, brightness});
  Graphics::Blit(source, destination, *material_);
}

void ColorAdjustEffect::Destroyed() { DestroyImmediate(material_); }

ENGINE_TYPE(CameraColorSetting, Component) {
  type.Field("red", &CameraColorSetting::red)
      .Field("green", &CameraColorSetting::green)
      .Field("blue", &CameraColorSetting::blue)
      .Field("brightness", &CameraColorSetting::brightness);
}

void CameraColorSetting::Enabled() {
  if (colorRGB_) colorRGB_->SetEnabled(true);
}

void CameraColorSetting::Disabled() {
  if (colorRGB_) colorRGB_->SetEnabled(false);
}

void CameraColorSetting::Tick() {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  // Asks again each tick until the main camera exists and carries the effect.
  if (colorRGB_ || !camera) return;
  colorRGB_ = camera->GetComponent<ColorAdjustEffect>();
  if (!colorRGB_) return;

  colorRGB_->SetEnabled(true);
  colorRGB_->red = red;
  colorRGB_->green = green;
  colorRGB_->blue = blue;
  colorRGB_->brightness = brightness;
}

}  // namespace quillmoor
