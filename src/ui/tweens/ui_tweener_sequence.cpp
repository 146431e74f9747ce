/*
 * Runs a list of tween steps one at a time through an index and a flag. Showing the object sets
 * the index to 0 and raises the flag; the next `Tick` starts that step, and its callback moves the
 * index on and raises the flag again. After the last step the callback only gives input back.
 */
#include "ui/tweens/ui_tweener_sequence.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/tweens/tween.hpp"

namespace quillmoor {

ENGINE_RECORD(UITweenerSequence::Tween) {
  using Self = UITweenerSequence::Tween;
  type.Field("method", &Self::method)
      .Field("position", &Self::position)
      .Field("rotation", &Self::rotation)
      .Field("scaling", &Self::scaling)
      .Field("alpha", &Self::alpha)
      .Field("close", &Self::close)
      .Field("size", &Self::size)
      .Field("eventAction", &Self::eventAction);
}

ENGINE_TYPE(UITweenerSequence, Component) {
  type.Field("tweens", &UITweenerSequence::tweens)
      .Field("disableCollidersInTweening", &UITweenerSequence::disableCollidersInTweening);
}

void UITweenerSequence::Enabled() {
  adjustor_.RecoverToOrigianl(GetTransform());
  AdjustOrigin();
  ++run_;
  current_ = 0;
  needPlayInUpdate_ = true;
}

void UITweenerSequence::AdjustOrigin() {
  if (tweens.empty()) return;
  const Tween& first = tweens.front();
  adjustor_.AdjustRelativeOrigin(GetTransform(), first.position, first.rotation, first.scaling);
}

void UITweenerSequence::Tick() {
  // The flag drops before the step plays, because a step may finish inside `PlayParts` and raise
  // it again; clearing it afterwards would stall the sequence.
  if (!std::exchange(needPlayInUpdate_, false) || current_ >= tweens.size()) return;
  if (current_ == 0) {
    if (disableCollidersInTweening) inputBlock_.Begin();
    // Repeated from `Enabled` for an object that was moved in between; one still at its adjusted
    // start stays put.
    AdjustOrigin();
  }

  const Tween& step = tweens[current_];
  const UITweenerEx::Done finished = Guarded(this, [this, run = run_] {
    if (run == run_) OnStepFinished();
  });
  UITweenerEx::PlayParts(
      {step.method, step.position, step.rotation, step.scaling, step.alpha, step.size, step.close, step.eventAction},
      GetTransform(), GetObject(), finished);
}

void UITweenerSequence::OnStepFinished() {
  if (current_ + 1 >= tweens.size()) return inputBlock_.End();
  ++current_;
  needPlayInUpdate_ = true;
}

void UITweenerSequence::Disabled() {
  // Hiding the object midway must not leave input switched off, as the callback that ends the
  // block may not come.
  inputBlock_.End();
  for (const Ref<engine::Tween>& tween : GetComponents<engine::Tween>()) tween->ResetToBeginning();
}

}  // namespace quillmoor
