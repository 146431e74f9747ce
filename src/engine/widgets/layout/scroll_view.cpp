/*
 * Scrolls by moving the object itself and its panel's clip offset the opposite way, so that the
 * visible window stays put. Drag areas pass on presses, drags and wheel turns; a press stops all
 * motion, a drag moves the content at once, and the last release may let it coast. `LateTick`
 * tracks the speed while the view is held, else glides to a target, else coasts until `ComeToRest`
 * centres a child or brings the content back within bounds. Content and scroll bars follow each
 * other, with a flag to break the circle.
 */
#include "engine/widgets/layout/scroll_view.hpp"

#include <cmath>

#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/layout/center_on_child.hpp"

namespace engine {
namespace {

// Rates of exponential approach, for each second.
constexpr float kFriction = 4;
// After 0.1 seconds a rate of 4 leaves 67% of the speed, and 30 leaves 5%.
constexpr float kFrictionPastEnd = 30;
constexpr float kSpringRate = 12;
constexpr float kSpeedTrackingRate = 25;

constexpr float kRestingSpeed = 20;      ///< UI units a second.
constexpr float kNearEnough = 0.1f;      ///< UI units.
constexpr float kPullPastEnd = 0.5f;     ///< How much of a drag still moves content that has left the edge.
constexpr float kScrollPerNotch = 0.1f;  ///< What the wheel event reports for one notch.

// Independent of the frame rate: two steps of 0.05 seconds leave as much as one of 0.1, because
// the remainders multiply.
float ShareCovered(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

/// How far the view can travel over the content; 0 in a direction in which all of it fits.
Vector2 TravelOf(const Area& content, const Area& view) {
  return {std::max(content.Width() - view.Width(), 0.0f), std::max(content.Height() - view.Height(), 0.0f)};
}

/// How far right of and below the content's top left corner the view's lies.
Vector2 ScrolledBy(const Area& content, const Area& view) { return {view.left - content.left, content.top - view.top}; }

/// The move of the content after which it is scrolled by `wanted`.
Vector2 MoveToScroll(const Area& content, const Area& view, Vector2 wanted) {
  // Scrolling right moves the content left, and scrolling down moves it up: from (30, 40) to a
  // wanted (50, 100) takes a move of (-20, 60).
  const Vector2 difference = wanted - ScrolledBy(content, view);
  return {-difference.x, difference.y};
}

}  // namespace

ENGINE_TYPE(ScrollView, Component) {
  type.Field("movement", &ScrollView::movement)
      .Field("restrictWithinPanel", &ScrollView::restrictWithinPanel)
      .Field("disableDragIfFits", &ScrollView::disableDragIfFits)
      .Field("hasMomentum", &ScrollView::hasMomentum)
      .Field("scrollWheelStep", &ScrollView::scrollWheelStep)
      .Field("horizontalScrollBar", &ScrollView::horizontalScrollBar)
      .Field("verticalScrollBar", &ScrollView::verticalScrollBar);
}

ENGINE_TYPE(ScrollDragArea, Component) {
  type.Field("scrollView", &ScrollDragArea::scrollView)
      .Message(WidgetEvent::press, &ScrollDragArea::OnPress)
      .Message(WidgetEvent::drag, &ScrollDragArea::OnDrag)
      .Message(WidgetEvent::scroll, &ScrollDragArea::OnScroll);
}

Ref<Panel> ScrollView::GetPanel() const { return WidgetTools::GetOrAdd<Panel>(GetObject()); }

Area ScrollView::GetContentArea() const {
  const Bounds bounds = WidgetTools::CalculateBounds(GetTransform());
  return Area::Between(bounds.Min().XY(), bounds.Max().XY());
}

// Less the soft edges, so that the first and last item can be scrolled into full view.
Area ScrollView::GetViewArea() const {
  const Ref<Panel> panel = GetPanel();
  const Area area = panel->GetLocalArea();
  const Vector2 inset = panel->clipping == Clipping::Soft ? panel->clipSoftness : Vector2::zero;
  return Area::Between(area.Min() + inset, area.Max() - inset);
}

Vector2 ScrollView::AlongMovement(Vector2 offset) const {
  return {CanMoveHorizontally() ? offset.x : 0, CanMoveVertically() ? offset.y : 0};
}

// Content that is too wide still fits a view that moves only vertically.
bool ScrollView::Fits() const { return AlongMovement(TravelOf(GetContentArea(), GetViewArea())) == Vector2::zero; }

Vector2 ScrollView::GetOvershootCorrection() const {
  const Area content = GetContentArea();
  const Area view = GetViewArea();
  const Vector2 scrolled = ScrolledBy(content, view);
  const Vector2 travel = TravelOf(content, view);
  // Content 300 wide in a view of 200 can travel 100, so a scroll of 130 is corrected by a move of
  // 30 to the right. Content that fits has no travel and goes back to the top left.
  const Vector2 allowed{Math::Clamp(scrolled.x, 0, travel.x), Math::Clamp(scrolled.y, 0, travel.y)};
  const Vector2 correction = AlongMovement(MoveToScroll(content, view, allowed));
  // Tiny remainders count as none, or rounding could set off one spring after another.
  return correction.Magnitude() > kNearEnough ? correction : Vector2::zero;
}

// A speed that decays at this rate covers speed / rate in all: 1000 units a second coast for 250
// units.
Vector2 ScrollView::GetCoastingDistance() const { return momentum_ / kFriction; }

Vector2 ScrollView::GetDragAmount() const {
  const Area content = GetContentArea();
  const Area view = GetViewArea();
  const Vector2 scrolled = ScrolledBy(content, view);
  const Vector2 travel = TravelOf(content, view);
  return {Math::InverseLerp(0, travel.x, scrolled.x), Math::InverseLerp(0, travel.y, scrolled.y)};
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollBars) {
  StopMoving();
  const Area content = GetContentArea();
  const Area view = GetViewArea();
  // An amount of 0 is the left or top end and 1 the right or bottom one. `MoveRelative` would
  // update the bars even when the caller asked not to.
  Shift(AlongMovement(MoveToScroll(content, view, Scale(TravelOf(content, view), Vector2{x, y}))));
  if (updateScrollBars) UpdateScrollBars();
}

void ScrollView::MoveRelative(Vector2 offset) {
  // Only the glide ends here. The momentum must survive, since `Coast` moves the content through
  // this method.
  glide_.reset();
  Shift(offset);
  UpdateScrollBars();
}

void ScrollView::Shift(Vector2 offset) {
  // A position that has once become infinite or NaN could not be brought back by later moves.
  if (!offset.IsFinite()) return;
  Transform& transform = GetTransform();
  // The offset is in the object's own units: at scale 2, an offset of 10 moves it 20 in its
  // parent, while the clip offset below changes by the plain 10.
  const Vector3 inParent = transform.GetLocalRotation() * Scale(Vector3::FromXY(offset), transform.GetLocalScale());
  transform.SetLocalPosition(transform.GetLocalPosition() + inParent);
  GetPanel()->SetClipOffset(GetPanel()->GetClipOffset() - offset);
}

// A glide that is replaced never reports its arrival. An offset of zero still counts as a glide
// and arrives in the next `LateTick` that gets to it, so the callback comes even when there is
// nothing to move.
void ScrollView::SpringBy(Vector2 offset, Delegate<void()> onArrived) {
  momentum_ = {};
  glide_ = AlongMovement(offset);
  onArrived_ = std::move(onArrived);
}

void ScrollView::StopMoving() {
  momentum_ = {};
  glide_.reset();
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  const Vector2 correction = GetOvershootCorrection();
  if (correction == Vector2::zero) return false;
  instant ? MoveRelative(correction) : SpringBy(correction);
  return true;
}

void ScrollView::ContentChanged() {
  // A view that is held or moving is corrected when it comes to rest. One that centres its
  // children is left alone, since centring the first or last child may need to go past the edge.
  const bool atRest = holders_ == 0 && !glide_ && momentum_ == Vector2::zero;
  if (atRest && restrictWithinPanel && !centerOnChild) RestrictWithinBounds(true);
  UpdateScrollBars();
}

void ScrollView::HookUpBars() {
  barsHookedUp_ = true;
  bool preset = false;
  for (const Ref<ScrollBar>& bar : {horizontalScrollBar, verticalScrollBar}) {
    if (!bar) continue;
    bar->onChange += {this, &ScrollView::OnBarChanged};
    preset |= bar->GetValue() > 0;
  }
  // A bar that already has a value decides where the content starts; otherwise the bars take their
  // values from the content.
  if (preset) OnBarChanged();
  UpdateScrollBars();
}

void ScrollView::UpdateScrollBars() {
  if (!barsHookedUp_ || settingBars_ || (!horizontalScrollBar && !verticalScrollBar)) return;
  const Vector2 amount = GetDragAmount();
  const Vector2 content = GetContentArea().Size();
  const Vector2 view = GetViewArea().Size();

  // Setting a bar may raise `onChange`, and `OnBarChanged` must not scroll in answer. The scope
  // guard clears the flag even if a handler throws.
  settingBars_ = true;
  const ScopeExit done([this] { settingBars_ = false; });
  for (const int axis : {0, 1}) {
    const Ref<ScrollBar> bar = axis == 0 ? horizontalScrollBar : verticalScrollBar;
    if (!bar) continue;
    // A view of 100 over content of 400 gives a bar of a quarter.
    bar->SetBarSize(content[axis] > view[axis] ? view[axis] / content[axis] : 1);
    bar->SetValue(amount[axis]);
  }
}

void ScrollView::OnBarChanged() {
  if (settingBars_) return;
  const Vector2 amount = GetDragAmount();
  // A direction without a bar keeps its present amount. The bars are not updated, as they are the
  // source of this change.
  SetDragAmount(horizontalScrollBar ? horizontalScrollBar->GetValue() : amount.x,
                verticalScrollBar ? verticalScrollBar->GetValue() : amount.y, false);
}

void ScrollView::Press(bool pressed) {
  if (pressed) {
    if (!IsActiveAndEnabled()) return;
    ++holders_;
    StopMoving();
    return;
  }
  // Several pointers may hold the view, and only the last release lets go. A release after
  // `Disabled` has cleared the count is ignored.
  if (holders_ == 0 || --holders_ > 0) return;

  if (!hasMomentum) momentum_ = {};
  if (std::exchange(dragged_, false)) {
    if (const auto callback = onDragFinished) callback();
  }
  // With children to centre there is no coasting, since `Recenter` itself reckons with the
  // momentum. Otherwise a fast release is left to `LateTick`.
  if (centerOnChild || momentum_.Magnitude() < kRestingSpeed) ComeToRest();
}

void ScrollView::Drag(Vector2 screenDelta) {
  if (holders_ == 0 || (disableDragIfFits && Fits())) return;
  const auto now = WidgetInput::TouchPointIn(GetTransform());
  // Both points are taken in the view's present space, so their difference is the drag in its own
  // units, whatever the camera's zoom.
  const auto before = WidgetInput::TouchPointIn(GetTransform(), -screenDelta);
  if (!now || !before) return;
  if (!std::exchange(dragged_, true)) {
    if (const auto callback = onDragStarted) callback();
  }

  Vector2 offset = AlongMovement(*now - *before);
  // A negative product means that the drag leads further away from the way back. With a correction
  // of (30, 0), a drag of (-10, 0) counts as (-5, 0), while one of (10, 0) counts in full.
  if (restrictWithinPanel && Dot(offset, GetOvershootCorrection()) < 0) offset *= kPullPastEnd;
  // Added up, since more than one drag can arrive in a frame; `LateTick` turns the sum into a
  // speed.
  draggedThisFrame_ += offset;
  MoveRelative(offset);
}

void ScrollView::Scroll(float delta) {
  if (!IsActiveAndEnabled() || holders_ > 0 || (disableDragIfFits && Fits())) return;
  const float distance = delta / kScrollPerNotch * scrollWheelStep;
  glide_.reset();
  // Coasting covers momentum / friction, so a distance of 50 needs a speed of 200. Further notches
  // add to it.
  momentum_ += (CanMoveVertically() ? Vector2{0, -distance} : Vector2{distance, 0}) * kFriction;
}

void ScrollView::LateTick() {
  // Here, since the layouts have placed the content by now.
  if (!barsHookedUp_) HookUpBars();

  const float seconds = Time::UnscaledDelta();
  // Emptied before the early return, or movement from a frame without time would inflate the next
  // frame's speed.
  const Vector2 dragged = std::exchange(draggedThisFrame_, {});
  if (seconds <= 0) return;
  if (holders_ > 0) {
    // Smoothing evens out jerky frames, and a pointer held still before the release loses its
    // throw: after 0.1 seconds 8% of the speed is left.
    momentum_ = Lerp(momentum_, dragged / seconds, ShareCovered(kSpeedTrackingRate, seconds));
  } else if (glide_) {
    Glide(seconds);
  } else if (momentum_ != Vector2::zero) {
    Coast(seconds);
  }
}

void ScrollView::Coast(float seconds) {
  const bool pastEnd = restrictWithinPanel && GetOvershootCorrection() != Vector2::zero;
  const float friction = pastEnd ? kFrictionPastEnd : kFriction;
  const Vector2 lost = momentum_ * ShareCovered(friction, seconds);
  momentum_ -= lost;
  // The exact distance for decaying speed, not speed times time: slowing from 1000 to 670 at
  // friction 4 covers about 82 units.
  MoveRelative(lost / friction);
  if (momentum_.Magnitude() < kRestingSpeed) ComeToRest();
}

void ScrollView::Glide(float seconds) {
  // The last bit is taken in one step, as an exponential approach alone would never quite arrive.
  const bool arrives = glide_->Magnitude() < kNearEnough;
  const Vector2 step = arrives ? *glide_ : *glide_ * ShareCovered(kSpringRate, seconds);
  glide_ = arrives ? std::nullopt : std::optional(*glide_ - step);
  const Delegate<void()> callback = arrives ? std::exchange(onArrived_, nullptr) : nullptr;

  // `MoveRelative` would end the glide. The callback runs last, with the glide and its callback
  // already cleared, so it can start a new one.
  Shift(step);
  UpdateScrollBars();
  if (callback) callback();
}

void ScrollView::ComeToRest() {
  // Must come before the momentum is cleared, because the choice of child depends on it. If a
  // glide has begun, the bounds are left alone.
  if (centerOnChild) centerOnChild->Recenter();
  momentum_ = {};
  if (!glide_ && restrictWithinPanel) RestrictWithinBounds(false);
}

void ScrollView::Disabled() {
  holders_ = 0;
  dragged_ = false;
  momentum_ = {};
}

Ref<ScrollView> ScrollDragArea::FindView() const {
  return scrollView ? scrollView : GetComponentInParent<ScrollView>();
}

void ScrollDragArea::OnPress(bool pressed) {
  // The release goes to the view that was pressed, even if `scrollView` has changed or this area
  // has been disabled since. A second press without a release also gives back the first, which
  // keeps the view's count of holders right.
  if (const Ref<ScrollView> held = std::exchange(held_, nullptr)) held->Press(false);
  if (!pressed || !IsActiveAndEnabled()) return;
  held_ = FindView();
  if (held_) held_->Press(true);
}

void ScrollDragArea::OnDrag(Vector2 delta) {
  if (held_) held_->Drag(delta);
}

void ScrollDragArea::OnScroll(float delta) {
  if (const Ref<ScrollView> view = FindView(); view && IsEnabled()) view->Scroll(delta);
}

}  // namespace engine
