/*
 * Three unrelated helpers for widgets. The accordion learns of clicks through the message
 * registered below and of the tween's end through a callback, and sets its icons from both. The
 * scroll follower recomputes its place late in each frame. The alpha reset funnels its lifecycle
 * events through one flag test.
 */
#include "ui/widgets/small_widgets.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "engine/widgets/tweens/tween.hpp"

namespace quillmoor {

ENGINE_TYPE(UIAccordion, Component) {
  type.Field("collapse", &UIAccordion::collapse)
      .Field("expand", &UIAccordion::expand)
      .Field("panel", &UIAccordion::panel)
      .Message(WidgetEvent::click, &UIAccordion::OnClick);
}

ENGINE_TYPE(UIFollowScrollView, Component) {
  type.Field("scrollview", &UIFollowScrollView::scrollview).Field("strength", &UIFollowScrollView::strength);
}

ENGINE_TYPE(ResetPanelAlpha, Component) {
  type.Field("mode", &ResetPanelAlpha::mode).Field("alpha", &ResetPanelAlpha::alpha);
}

void UIAccordion::FirstTick() {
  panelShowed_ = false;
  ShowIcons();
  const Ref<Tween> tween = panel ? panel->GetComponent<Tween>() : nullptr;
  if (!tween) return;
  tween->SetOnFinished(Guarded(this, [this, tween] {
    // A backward finish means closed, even if the clicks got out of step with the tween.
    if (!tween->IsForward()) panelShowed_ = false;
    ShowIcons();
  }));
}

void UIAccordion::OnClick() {
  panelShowed_ = !panelShowed_;
  // Opening swaps the icons at once; closing leaves them until the tween's callback.
  if (panelShowed_) ShowIcons();
}

void UIAccordion::ShowIcons() const {
  if (collapse) collapse->SetActive(!panelShowed_);
  if (expand) expand->SetActive(panelShowed_);
}

void UIFollowScrollView::Created() { ori_ = GetTransform().GetLocalPosition(); }

void UIFollowScrollView::LateTick() {
  // Starting from `ori_` rather than the last position avoids drift: a view at x = 100 with a
  // strength of 0.5 gives an offset of 50.
  if (scrollview) GetTransform().SetLocalPosition(ori_ + scrollview->GetTransform().GetLocalPosition() * strength);
}

ResetPanelAlpha::ResetPanelAlpha() : mode(ResetMode::ResetOnEnable | ResetMode::ResetOnDisable) {}

void ResetPanelAlpha::Created() {
  panel_ = GetComponent<Panel>();
  Reset(ResetMode::ResetOnAwake);
}

void ResetPanelAlpha::Reset(ResetMode flag) {
  // The default mode is 4 | 8 = 12, so enabling (12 & 4 = 4) passes and creation (12 & 1 = 0) does
  // not.
  if (panel_ && (mode & flag) == flag) panel_->SetAlpha(alpha);
}

}  // namespace quillmoor
