/*
 * Recycles a few children along one axis so that they can stand for a longer list. A sort collects
 * the children, lays them out from position 0 and fills them; after that the panel's clip movement
 * drives WrapContent, which shifts items by whole list lengths, refills the shifted ones and
 * culls. An item's position is the state that counts, since its real index is computed from it.
 * Focusing scrolls the view and then places the items around it in one go.
 */
#include "ui/layout/ui_wrap_content.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "foundation/util/safe_call.hpp"

// The item callback may sort the list again or destroy items, so every walk is by index and checks its item.
namespace quillmoor {

ENGINE_TYPE(UIWrapContent, Component) {
  type.Field("itemSize", &UIWrapContent::itemSize)
      .Field("cullContent", &UIWrapContent::cullContent)
      .Field("minIndex", &UIWrapContent::minIndex)
      .Field("maxIndex", &UIWrapContent::maxIndex)
      .Field("childStartIndex", &UIWrapContent::childStartIndex)
      .Field("reverseDirection", &UIWrapContent::reverseDirection);
}

// A maximum below the minimum is raised to it, and equal ends mean an endless list: 0 and -1
// become 0 and 0.
void UIWrapContent::AfterLoad() { maxIndex = std::max(maxIndex, minIndex); }

void UIWrapContent::FirstTick() {
  SortBasedOnScrollMovement();
  WrapContent();
  if (scroll_) panel_->onClipMove = {this, &UIWrapContent::OnMove};
  // Cleared after the first wrap, which still has to fill items that stay in place, and before the
  // remembered focus, which would otherwise just be stored again.
  firstTime_ = false;
  if (const auto realIndex = std::exchange(realIndexWillFocus_, std::nullopt)) FocusByRealIndex(*realIndex);
}

bool UIWrapContent::CacheScrollViewAndChildren() {
  panel_ = GetComponentInParent<Panel>();
  scroll_ = panel_ ? panel_->GetComponent<ScrollView>() : nullptr;
  if (scroll_ && scroll_->movement == ScrollMovement::Unrestricted) scroll_ = nullptr;
  if (!scroll_) return false;
  horizontal_ = scroll_->movement == ScrollMovement::Horizontal;

  children_ = GetTransform().GetChildren();
  children_.erase(children_.begin(), children_.begin() + std::clamp(childStartIndex, 0, ItemCount()));
  return true;
}

void UIWrapContent::SortBasedOnScrollMovement() {
  if (!CacheScrollViewAndChildren()) return;
  StableSort(children_, [this](Ref<Transform> item) {
    // The vertical position is negated because the list runs downwards, so the topmost item gets
    // index 0.
    return horizontal_ ? item->GetLocalPosition().x : -item->GetLocalPosition().y;
  });
  ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
  if (!CacheScrollViewAndChildren()) return;
  StableSort(children_, [](Ref<Transform> item) { return std::string_view(item->GetName()); });
  ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
  const Vector3 step = (horizontal_ ? Vector3::right : Vector3::down) * static_cast<float>(itemSize);
  for (int i = 0; i < ItemCount(); ++i) {
    const Ref<Transform> item = children_[i];
    if (!item) continue;
    item->SetLocalPosition(step * static_cast<float>(i));
    UpdateItem(*item, i);
  }
}

void UIWrapContent::UpdateItem(Transform& item, int index) {
  CommonExtern::SafeCall(onInitializeItem, item.GetObject(), index, RealIndexAt(Along(item.GetLocalPosition())));
}

int UIWrapContent::RealIndexAt(float position) const {
  // With an itemSize of 100, a vertical item at -300 has the sign -1 and real index 3; with
  // reverseDirection the sign is 1 and the index -3.
  return Math::RoundToInt(IndexSign() * position / static_cast<float>(itemSize));
}

Vector3 UIWrapContent::GetLocalPositionByRealIndex(int realIndex) const {
  return Axis() * (IndexSign() * static_cast<float>(realIndex) * static_cast<float>(itemSize));
}

UIWrapContent::View UIWrapContent::GetView() const {
  const auto corners = panel_->GetWorldCorners();
  const Transform& transform = GetTransform();
  return {Along(transform.InverseTransformPoint(corners[0])), Along(transform.InverseTransformPoint(corners[2]))};
}

void UIWrapContent::WrapContent() {
  if (!scroll_ || !panel_) return;
  const View view = GetView();
  bool allWithinRange = true;
  for (int i = 0; i < ItemCount(); ++i) {
    // The &= does not short-circuit, so the remaining items are still wrapped after one was
    // refused.
    if (const Ref<Transform> item = children_[i]) allWithinRange &= Wrap(*item, i, view);
  }
  // Only at the end of a bounded list is there an edge to spring back to.
  if (scroll_) scroll_->restrictWithinPanel = !allWithinRange;
}

bool UIWrapContent::Wrap(Transform& item, int index, const View& view) {
  float position = Along(item.GetLocalPosition());
  const float distance = position - view.center();
  bool withinRange = true;

  if (std::abs(distance) > Length() / 2.0f) {
    // Five items of 100 make a length of 500. With a vertical view centred on -400, the item at 0
    // is 400 away, more than 250, so it jumps to -500 and turns from real index 0 to 5.
    const float jump = distance < 0.0f ? Length() : -Length();
    position += jump;
    withinRange = Allows(RealIndexAt(position));
    if (withinRange) {
      item.SetLocalPosition(item.GetLocalPosition() + Axis() * jump);
      UpdateItem(item, index);
    }
  } else if (firstTime_) {
    UpdateItem(item, index);
  }

  // An item that may not move is judged by where it would have gone.
  Cull(item, position, view);
  return withinRange;
}

void UIWrapContent::Cull(Transform& item, float position, const View& view) const {
  if (!cullContent || !panel_ || item.IsDestroyed() || WidgetInput::IsPressed(item.GetObject())) return;
  const float scrolled = Along(Vector3::FromXY(panel_->GetClipOffset()) - GetTransform().GetLocalPosition());
  // When scrolled equals the view's centre the two cancel out and the item's own position is
  // tested: for a view from 0 to 400 and an itemSize of 100, it stays active between -100 and 500.
  const float place = position - view.center() + scrolled;
  const auto margin = static_cast<float>(itemSize);
  item.GetObject().SetActive(place > view.first - margin && place < view.last + margin);
}

void UIWrapContent::FocusByRealIndex(int realIndex) {
  if (firstTime_) {
    realIndexWillFocus_ = realIndex;
    return;
  }
  if (!scroll_ || !panel_ || itemSize <= 0 || !Allows(realIndex)) return;

  const Vector3 fromMiddle =
      GetFocusedLocalPosition(realIndex) + GetTransform().GetLocalPosition() - Vector3::FromXY(panel_->GetClipOffset());
  scroll_->MoveRelative((Axis() * -Along(fromMiddle)).XY());
  // The scroll may span several list lengths, while a wrap moves an item by one at most.
  ResetChildrenByFocused();
}

const Bounds& UIWrapContent::childBounds() {
  if (!childBounds_) {
    const Transform& transform = GetTransform();
    Ref<Transform> item = children_.empty() ? nullptr : children_.front();
    if (!item && transform.ChildCount() > 0) item = transform.GetChild(0);
    // The item may be culled just now.
    childBounds_ =
        item ? WidgetTools::CalculateBounds(*item, *item, !item->GetObject().IsActiveInHierarchy()) : Bounds{};
  }
  return *childBounds_;
}

Vector3 UIWrapContent::GetFocusedLocalPosition(int realIndex) {
  if (!Allows(realIndex)) {
    Log::Error("UIWrapContent.GetFocusMovePosition error realIndex: {0}", realIndex);
    return Vector3::zero;
  }
  const Bounds item = childBounds();
  const Vector3 middle = GetLocalPositionByRealIndex(realIndex) + item.center;
  if (IsUnbounded()) return middle;

  const float view = Along(Vector3::FromXY(panel_->GetViewSize()));
  const auto step = static_cast<float>(itemSize);
  // The children span one item's size plus a step for each of the others. If that is less than the
  // view, the centre of the whole list's bounds is returned instead.
  if (Along(item.Size()) + Length() - step < view) {
    Log::Warning("[UIWrapContent.GetFocusedLocalPosition] children cannot cover panel completely, focus may has error");
    return WidgetTools::CalculateBounds(GetTransform()).center;
  }

  // How far the list reaches from this item towards its two ends; the view must not show space beyond either.
  float lead = -Along(item.Min());
  float trail = Along(item.Max());
  if (IndexSign() < 0.0f) std::swap(lead, trail);
  const float toLowEnd = lead + (static_cast<float>(realIndex) - static_cast<float>(minIndex)) * step;
  const float toHighEnd = trail + (static_cast<float>(maxIndex) - static_cast<float>(realIndex)) * step;
  // Take items 100 wide and centred on their positions, a step of 100, a range from 0 to 19 and a
  // view of 400. For index 0, toLowEnd is 50 and the shift 150, so the view spans -50 to 350 and
  // begins at the first item's edge.
  const float shift = std::max(view / 2.0f - toLowEnd, 0.0f) - std::max(view / 2.0f - toHighEnd, 0.0f);
  return middle + Axis() * (IndexSign() * shift);
}

void UIWrapContent::ResetChildrenByFocused() {
  if (!panel_) return;
  const View view = GetView();
  const float low = std::min(view.first, view.last) - static_cast<float>(itemSize);
  const float high = std::max(view.first, view.last) + static_cast<float>(itemSize);

  for (int i = 0; i < ItemCount(); ++i) {
    const Ref<Transform> item = children_[i];
    if (!item) continue;
    const float start = Along(item->GetLocalPosition());
    float position = start;
    // Whole lengths in one step: with a high of 700 and a length of 500, an item at 1300 goes back
    // by two lengths to 300.
    if (position > high) position -= std::ceil((position - high) / Length()) * Length();
    if (position < low) position += std::ceil((low - position) / Length()) * Length();
    item->SetLocalPosition(item->GetLocalPosition() + Axis() * (position - start));
    UpdateItem(*item, i);
    // The move to the focus has culled the items where they were before.
    if (item) Cull(*item, position, view);
  }
}

}  // namespace quillmoor
