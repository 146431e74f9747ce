/*
 * Shows or hides an outline by writing one of two alphas to the material of the skinned mesh on
 * the same object. When to switch is left to OutlineEffect, whose UpdateOutline runs on every
 * Tick; this class supplies the material, the tuning values and the switch itself.
 */
#include "render/effects/charactor_effect.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {

ENGINE_TYPE(CharactorEffect, OutlineEffect) {
  // The registered names differ from the inherited members that they fill.
  type.Field("charactorOutlineSmoothTime", &CharactorEffect::outlineSmoothTime)
      .Field("charactorOutlineSrcRate", &CharactorEffect::outlineSrcRate)
      .Field("charactorOutlineDestRate", &CharactorEffect::outlineDestRate)
      .Field("charactorOutlineAlphaLow", &CharactorEffect::charactorOutlineAlphaLow)
      .Field("charactorOutlineAlphaHigh", &CharactorEffect::charactorOutlineAlphaHigh);
}

void CharactorEffect::Enabled() {
  const Ref<SkinnedMeshRenderer> renderer = GetComponent<SkinnedMeshRenderer>();
  mat_ = renderer ? renderer->GetMaterial() : nullptr;
  // Returns before init_ is set, so a model without a material does not count as ready.
  if (!mat_) return Log::Error("[{0}]'s material can't be found for CharactorEffect", GetName());
  init_ = true;
}

void CharactorEffect::CharactorOutlineEnable() {
  const auto& options = DesignerOptions(&GameGlobalSettings::shaderControllerOptions);
  // Both alphas are copied before ShowOutline, which writes the low one to the material straight
  // away.
  charactorOutlineAlphaLow = options.charactorOutlineAlphaLow;
  charactorOutlineAlphaHigh = options.charactorOutlineAlphaHigh;
  ShowOutline(false);
}

void CharactorEffect::RefreshTuning() {
  const auto& options = DesignerOptions(&GameGlobalSettings::shaderControllerOptions);
  // The two alphas are not refreshed here; they change only through CharactorOutlineEnable or the
  // fields themselves.
  outlineSmoothTime = options.charactorSmoothTime;
  outlineSrcRate = options.charactorSrcRate;
  outlineDestRate = options.charactorDestRate;
}

void CharactorEffect::ShowOutline(bool shown) {
  static const ShaderName kOutlineAlpha = "_OutlineAlpha";
  // mat_ is null until Enabled has found a material, and the call then has no effect.
  if (mat_) mat_->SetFloat(kOutlineAlpha, shown ? charactorOutlineAlphaHigh : charactorOutlineAlphaLow);
}

}  // namespace quillmoor
