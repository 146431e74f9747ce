/*
 * Prepares a position tween one slide at a time. AdjustToNext parks the tween with the next step's
 * ends, something else plays it, and its finish callback prepares the following step. On the last
 * slide the step has no length, and its finish reports the end. Both the tween and the table must
 * be on the object.
 */
#include "ui/widgets/ui_animated_slides.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

ENGINE_TYPE(UIAnimatedSlides, Component) {
  type.Field("dir", &UIAnimatedSlides::dir).Field("loop", &UIAnimatedSlides::loop);
}

void UIAnimatedSlides::Created() {
  tweener = GetComponent<PositionTween>();
  table = GetComponent<Table>();
}

void UIAnimatedSlides::FirstTick() {
  // Must be read before any step is played, since looping returns here.
  original_ = tweener->GetValue();
  AdjustToNext();
  tweener->SetOnFinished({this, &UIAnimatedSlides::OnTweenFinished});
}

Vector3 UIAnimatedSlides::StepPast(const Transform& slide) const {
  const Ref<Widget> widget = slide.GetComponent<Widget>();
  const Vector2 size = widget ? widget->GetLocalArea().Size() : WidgetTools::CalculateBounds(slide).Size().XY();
  switch (dir) {
    case Direction::Left: return Vector3::left * size.x;
    case Direction::Right: return Vector3::right * size.x;
    case Direction::Top: return Vector3::up * size.y;
    case Direction::Bottom: return Vector3::down * size.y;
  }
  return Vector3::zero;
}

void UIAnimatedSlides::AdjustToNext() {
  const std::vector<Ref<Transform>> slides = table->GetChildList();
  ++curIndex_;
  // With three slides, indexes 0 and 1 step on and 2 waits. The signed size makes an empty table
  // give 0 >= -1, so no slide is indexed.
  waitingLastClick_ = curIndex_ >= std::ssize(slides) - 1;

  const Vector3 here = tweener->GetValue();
  tweener->ResetToBeginning();
  // The position is written back after the rewind, so that the new step starts where the last one
  // ended.
  tweener->SetValue(here);
  tweener->from = here;
  tweener->to = waitingLastClick_ ? here : here + StepPast(*slides[curIndex_]);
  tweener->SetEnabled(false);
}

void UIAnimatedSlides::OnTweenFinished() {
  if (!waitingLastClick_) return AdjustToNext();
  if (loop) {
    // AdjustToNext increments first, so -1 leads to slide 0.
    curIndex_ = -1;
    tweener->SetValue(original_);
    AdjustToNext();
  }
  CommonExtern::SafeCall(onFinished, GetObject());
}

}  // namespace quillmoor
