/*
 * Opens the layout components and their enums to scripts under the names given here. Settings come
 * from the fields that each type has already described, while callbacks, read-only state and
 * functions are added by hand.
 */
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/layout/center_on_child.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/layout/scroll_view.hpp"

namespace engine {

SCRIPT_ENUM(ChildOrder);
SCRIPT_ENUM(GridArrangement);
SCRIPT_ENUM(ScrollMovement);

SCRIPT_CLASS(ChildLayout) {
  // `onReposition` is bound separately because it is not among the fields described for the type.
  type.DescribedFields()
      .Field("onReposition", &ChildLayout::onReposition)
      .Function("GetChildList", &ChildLayout::GetChildList)
      .Function("Reposition", &ChildLayout::Reposition)
      .Function("RequestReposition", &ChildLayout::RequestReposition);
}

// `Table` and `Grid` add only settings to their base; their `Arrange` is protected and runs
// through `Reposition`.
SCRIPT_CLASS(Table) { type.DescribedFields(); }

SCRIPT_CLASS(Grid) { type.DescribedFields(); }

SCRIPT_CLASS(ScrollView) {
  // The extra values belong to the last parameters: no arrival callback for `SpringBy`, updated
  // bars for `SetDragAmount`, and a glide instead of a jump for `RestrictWithinBounds`.
  type.DescribedFields()
      .Property("panel", &ScrollView::GetPanel)
      .Property("isDragging", &ScrollView::IsDragging)
      .Property("momentum", &ScrollView::GetMomentum)
      .Property("dragAmount", &ScrollView::GetDragAmount)
      .Field("onDragStarted", &ScrollView::onDragStarted)
      .Field("onDragFinished", &ScrollView::onDragFinished)
      .Function("MoveRelative", &ScrollView::MoveRelative)
      .Function("SpringBy", &ScrollView::SpringBy, nullptr)
      .Function("StopMoving", &ScrollView::StopMoving)
      .Function("SetDragAmount", &ScrollView::SetDragAmount, true)
      .Function("ResetPosition", &ScrollView::ResetPosition)
      .Function("RestrictWithinBounds", &ScrollView::RestrictWithinBounds, false)
      .Function("UpdateScrollBars", &ScrollView::UpdateScrollBars);
}

SCRIPT_CLASS(ScrollDragArea) { type.DescribedFields(); }

SCRIPT_CLASS(CenterOnChild) {
  // This type describes no fields. The centred object has only a getter, as it changes through the
  // two functions.
  type.Property("centeredObject", &CenterOnChild::GetCenteredObject)
      .Field("onCenter", &CenterOnChild::onCenter)
      .Field("onFinished", &CenterOnChild::onFinished)
      .Function("Recenter", &CenterOnChild::Recenter)
      .Function("CenterOn", &CenterOnChild::CenterOn);
}

}  // namespace engine
