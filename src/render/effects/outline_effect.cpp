/*
 * Fades the outline width of a material towards the rate of the current mode, and switches the
 * outline look on or off by the width reached. SetOutlineMode only picks the target; UpdateOutline
 * does the work and needs init_ to be set.
 */
#include "render/effects/outline_effect.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"

namespace quillmoor {
namespace {

/// Below this width there is no outline worth drawing.
constexpr float kThinnestOutline = 0.1f;

const ShaderName kOutlineWidth = "_OutlineWidthIntensity";

}  // namespace

ENGINE_TYPE(OutlineEffect, Component) {}

void OutlineEffect::SetOutlineMode(Mode mode) {
  if (mode == Mode::Light) destRate_ = outlineDestRate;
  if (mode == Mode::Normal) destRate_ = outlineSrcRate;
}

void OutlineEffect::UpdateOutline() {
  if (!init_) return;
  rate_.Aim(destRate_, outlineSmoothTime);
  if (!rate_.IsRunning()) return;

  RefreshTuning();
  if (!FadeClock::CheckSmoothTime(*this, outlineSmoothTime, SmoothTimeName())) return;

  const FadeStep step = rate_.Step(outlineSmoothTime);
  if (step == FadeStep::Waiting || !mat_) return;
  if (step == FadeStep::Changed) mat_->SetFloat(kOutlineWidth, rate_.current());
  // A fade from 1 to 0 in 1.5 seconds drops the outline after about 1.35 seconds, when the width
  // passes below 0.1.
  ShowOutline(rate_.current() >= kThinnestOutline);
}

void OutlineEffect::RestartOutline() {
  if (init_) rate_.Restart();
}

void OutlineEffect::ResetOutlineIfReady() {
  if (init_) ShowOutline(false);
}

}  // namespace quillmoor
