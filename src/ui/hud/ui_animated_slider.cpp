/*
 * Keeps a second bar trailing the main one: SetValue lifts the shadow together with the bar, and
 * Tick lowers it by a fixed step in each frame until the two meet.
 */
#include "ui/hud/ui_animated_slider.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/controls/progress_bar.hpp"

namespace quillmoor {
namespace {

/// Keeps the rounding of many small steps from costing one more frame.
constexpr float kRoundingSlack = 1e-5f;

}  // namespace

ENGINE_TYPE(UIAnimatedSlider, Component) {
  type.Field("shandow", &UIAnimatedSlider::shandow).Field("shandowAnimSpeed", &UIAnimatedSlider::shandowAnimSpeed);
}

void UIAnimatedSlider::Created() {
  slider_ = GetComponent<ProgressBar>();
  SetValue(1.0f);
}

float UIAnimatedSlider::value() const { return slider_ ? slider_->GetValue() : 0.0f; }

void UIAnimatedSlider::SetValue(float newValue) {
  if (!slider_ || newValue == slider_->GetValue()) return;
  slider_->SetValue(newValue);
  if (shandow && newValue > shandow->GetValue()) shandow->SetValue(newValue);
}

void UIAnimatedSlider::Tick() {
  if (!slider_ || !shandow || shandow->GetValue() <= value()) return;
  const float drained = shandow->GetValue() - shandowAnimSpeed;
  // With the shadow at 0.53, the bar at 0.5 and a step of 0.01, the frames give 0.52, 0.51 and
  // then the bar's own value.
  shandow->SetValue(drained > value() + kRoundingSlack ? drained : value());
}

}  // namespace quillmoor
