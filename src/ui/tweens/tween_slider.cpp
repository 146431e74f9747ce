/*
 * Connects the tween to the progress bar on its own object, which it looks up again for each read
 * and write, so a bar added or replaced later is picked up.
 */
#include "ui/tweens/tween_slider.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/controls/progress_bar.hpp"

namespace quillmoor {

ENGINE_TYPE(TweenSlider, Tween) { type.Field("from", &TweenSlider::from).Field("to", &TweenSlider::to); }

float TweenSlider::GetValue() const {
  const Ref<ProgressBar> bar = GetComponent<ProgressBar>();
  return bar ? bar->GetValue() : 0.0f;
}

void TweenSlider::SetValue(float value) {
  const Ref<ProgressBar> bar = GetComponent<ProgressBar>();
  if (!bar) return Log::Error("No Target founded by TweenValue");
  bar->SetValue(value);
}

}  // namespace quillmoor
