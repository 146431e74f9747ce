/*
 * Swaps the materials of the textured particle renderers on and below the object for clipping
 * ones, then keeps the panel's region written into them. Created does the swap once and records
 * each pair in clipped_, the list that Refresh walks. AboutToBeDrawn calls Refresh; without a
 * renderer on the object itself, Tick does so instead. Destroyed destroys the materials made here.
 */
#include "ui/effects/ui_particle.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/particle_renderer.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kAdditiveShader = "Custom/Tarq/Particles/UIAdditive";
constexpr std::string_view kSelfClippingShaders = "Custom/Tarq/FlowOutLineEffect";

AssetRef<Material> MakeClippedMaterial(const Material& source, Ref<Shader> additive) {
  // A material whose shader name contains this text is cloned with all its settings. From any
  // other, only the main texture is carried over.
  if (source.shader && source.shader->GetName().find(kSelfClippingShaders) != std::string::npos) return source.Clone();
  const auto material = MakeAsset<Material>(additive);
  material->SetMainTexture(source.GetMainTexture());
  return material;
}

}  // namespace

ENGINE_TYPE(UIParticle, Component) { type.Field("brightPow", &UIParticle::brightPow); }

void UIParticle::Created() {
  panel_ = GetComponentInParent<Panel>();
  if (!panel_) return Log::Error("No panel is found in parent for UIPartical");
  const AssetRef<Shader> additive = Shader::Find(kAdditiveShader);
  if (!additive) return Log::Error("Can't find Custom/Tarq/Particles/UIAdditive.shader!");

  for (const Ref<ParticleRenderer>& renderer : GetComponentsInChildren<ParticleRenderer>()) {
    const Ref<Material> source = renderer->GetSharedMaterial();
    if (!source || !source->GetMainTexture()) continue;
    clipped_.push_back({renderer, MakeClippedMaterial(*source, additive)});
    renderer->SetMaterial(clipped_.back().material);
  }
  // After an early return this stays false, so Tick still calls Refresh, which then finds no panel
  // or an empty list.
  hasRenderer_ = static_cast<bool>(GetComponent<Renderer>());
}

void UIParticle::Tick() {
  if (!hasRenderer_) Refresh();
}

void UIParticle::AboutToBeDrawn(Camera&) { Refresh(); }

void UIParticle::Refresh() {
  if (!panel_ || !panel_->IsClipping()) return;
  const Area region = panel_->GetLocalArea();
  const Vector2 center = region.Center();
  const Vector2 half = region.Size() / 2.0f;
  // A half width of 200 with a softness of 20 gives 10. Zero softness would divide by zero, so the
  // former value stays, at first 1000.
  if (panel_->clipSoftness.x > 0.0f) sharpenss_.x = half.x / panel_->clipSoftness.x;
  if (panel_->clipSoftness.y > 0.0f) sharpenss_.y = half.y / panel_->clipSoftness.y;

  // For the shader, world xy times zw plus xy runs from -1 to 1 across the region.
  const float scale = panel_->GetTransform().GetWorldScale().x;
  // Dividing by the scale brings the world position into panel units. With center 0, half 100,
  // scale 0.01 and the panel at x 2, origin is 200 and the range holds -2 and 1: the right edge,
  // world x 3, gives 3 * 1 - 2 = 1. The x scale serves both axes.
  const Vector2 origin = center + panel_->GetTransform().GetPosition().XY() / scale;
  const Vector4 clipRange{-origin.x / half.x, -origin.y / half.y, 1.0f / half.x / scale, 1.0f / half.y / scale};

  static const ShaderName kClipRange("_ClipRange0"), kClipArgs("_ClipArgs0"), kBrightPow("_BrightPow");
  for (const Clipped& clipped : clipped_) {
    const Ref<Material> material = clipped.renderer ? clipped.renderer->GetMaterial() : nullptr;
    if (!material || !material->GetMainTexture()) continue;
    material->SetVector(kClipRange, clipRange);
    material->SetVector(kClipArgs, {sharpenss_.x, sharpenss_.y, 0.0f, 1.0f});
    material->SetFloat(kBrightPow, brightPow);
  }
}

void UIParticle::Destroyed() {
  // The exchange empties the list first, so a repeated call finds nothing left to destroy.
  for (const Clipped& clipped : std::exchange(clipped_, {})) Destroy(clipped.material);
}

}  // namespace quillmoor
