/*
 * Keeps a value between 0 and 1, draws it on a foreground widget and, for the slider types, sets
 * it from the finger. Touches go through `FollowTouch` to `PlaceOf`, which turns a point into a
 * place along the bar, then to `Touched` and `SetValue`, which calls `Refresh` and raises
 * `onChange`. `Refresh` asks the virtual `GetShownRange` and `GetThumbPlace` what to draw, which
 * is how a scroll bar shows a travelling handle with the same code.
 */
#include "engine/widgets/controls/progress_bar.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/images/image_widget.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"

namespace engine {
namespace {

constexpr float kSmallestHandle = 0.05f;

bool IsHorizontal(BarDirection direction) {
  return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft;
}

bool IsBackwards(BarDirection direction) {
  return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom;
}

}  // namespace

// The field writes `value_` directly, without the clamping and the event of `SetValue`; the
// "Animated" message then only redraws.
ENGINE_TYPE(ProgressBar, Component) {
  type.Field("value", &ProgressBar::value_)
      .Field("foreground", &ProgressBar::foreground)
      .Field("thumb", &ProgressBar::thumb)
      .Field("direction", &ProgressBar::direction)
      .Field("numberOfSteps", &ProgressBar::numberOfSteps)
      .Message("Animated", &ProgressBar::Refresh);
}

ENGINE_TYPE(Slider, ProgressBar) {
  type.Message(WidgetEvent::press, &Slider::OnPress).Message(WidgetEvent::drag, &Slider::OnDrag);
}

ENGINE_TYPE(ScrollBar, Slider) { type.Field("barSize", &ScrollBar::barSize_); }

void ProgressBar::SetValue(float value) {
  // The comparison is false for NaN, which therefore becomes 0.
  value = value > 0 ? std::min(value, 1.0f) : 0;
  if (numberOfSteps > 1) {
    const auto intervals = static_cast<float>(numberOfSteps - 1);
    // Five steps make four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    value = Math::Round(value * intervals) / intervals;
  }
  // An unchanged value raises no event, so a listener that sets the same value again does not
  // start a loop.
  if (std::exchange(value_, value) == value) return;
  Refresh();
  onChange();
}

Ref<Widget> ProgressBar::GetForeground() const { return foreground ? foreground : GetComponent<Widget>(); }

Vector2 ProgressBar::FractionAt(float place, float across) const {
  if (IsBackwards(direction)) place = 1 - place;
  return IsHorizontal(direction) ? Vector2{place, across} : Vector2{across, place};
}

// The inverse of `FractionAt` along the bar. The result may lie outside 0 to 1, and the foreground
// must exist. The lower bound of 1 on the size prevents a division by zero.
float ProgressBar::PlaceOf(Vector2 point) const {
  const Area area = GetForeground()->GetLocalArea();
  const int axis = IsHorizontal(direction) ? 0 : 1;
  const float place = (point - area.Min())[axis] / std::max(area.Size()[axis], 1.0f);
  return IsBackwards(direction) ? 1 - place : place;
}

void ProgressBar::Refresh() {
  const Ref<Widget> widget = GetForeground();
  if (!widget) return;

  const Vector2 range = GetShownRange();
  if (const auto image = Cast<ImageWidget>(widget); image && image->GetImageType() == ImageType::Filled) {
    // A radial fill keeps its own direction and inversion; only its amount follows the bar.
    if (image->GetFillDirection() != FillDirection::Radial) {
      image->SetFillDirection(IsHorizontal(direction) ? FillDirection::Horizontal : FillDirection::Vertical);
      image->SetFillInverted(IsBackwards(direction));
    }
    image->SetFillAmount(range.y);
  } else {
    // Joining the two corners puts them in order when the bar runs backwards. Right to left with a
    // range of 0 to 0.3, they lie at x 1 and 0.7 and give the region from 0.7 to 1.
    widget->SetDrawRegion(Area::At(FractionAt(range.x, 0)).Joined(Area::At(FractionAt(range.y, 1))));
  }

  if (!thumb) return;
  const Vector2 point = widget->GetLocalArea().PointAt(FractionAt(GetThumbPlace(), 0.5f));
  thumb->SetPosition(widget->GetTransform().TransformPoint(Vector3::FromXY(point)));
}

void Slider::OnPress(bool pressed) {
  if (pressed) FollowTouch(true);
}

void Slider::OnDrag(Vector2) { FollowTouch(false); }

void Slider::FollowTouch(bool began) {
  const Ref<Widget> widget = GetForeground();
  if (!IsEnabled() || !widget) return;
  if (const auto point = WidgetInput::TouchPointIn(widget->GetTransform())) Touched(PlaceOf(*point), began);
}

void Slider::Touched(float place, bool) { SetValue(place); }

void ScrollBar::SetBarSize(float size) {
  barSize_ = size > kSmallestHandle ? std::min(size, 1.0f) : kSmallestHandle;
  Refresh();
}

Vector2 ScrollBar::GetShownRange() const {
  // The handle travels only over the part it does not cover: with a size of 0.2, value 1 shows 0.8
  // to 1.
  const float start = GetValue() * (1 - barSize_);
  return {start, start + barSize_};
}

void ScrollBar::Touched(float place, bool began) {
  // A press beside the handle brings its middle under the finger.
  const Vector2 handle = GetShownRange();
  // A press on the handle keeps its distance from the handle's start. With value 0.5 and size 0.2
  // the handle covers 0.4 to 0.6; a press at 0.45 gives a grip of 0.05, and dragging to 0.65 gives
  // 0.6 / 0.8 = 0.75.
  if (began) grip_ = place >= handle.x && place <= handle.y ? place - handle.x : barSize_ / 2;
  // A handle as long as the bar has nowhere to go, and the division would be by zero.
  if (barSize_ < 1) SetValue((place - grip_) / (1 - barSize_));
}

}  // namespace engine
