/*
 * Places an object's children in rows and columns. `Reposition` collects and sorts them, lets the
 * derived class work out positions that run right and down from the origin, shifts these by the
 * pivot and then tells the scroll view and the callback. `Table` measures each child to size its
 * cells, while `Grid` uses fixed steps. The first placing, and each requested one, happens in
 * `Tick`.
 */
#include "engine/widgets/layout/child_layout.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/layout/scroll_view.hpp"

namespace engine {
namespace {

/// What a child's widgets cover, from its position and in its parent's units.
Area FootprintOf(const Transform& child, bool includeInactive) {
  const Bounds bounds = WidgetTools::CalculateBounds(child, child, includeInactive);
  const Vector2 scale = child.GetLocalScale().XY();
  // A negative scale swaps the corners, and joining the two points puts them in order again: 10 to
  // 30 at scale -1 becomes -30 to -10.
  return Area::At(Scale(bounds.Min().XY(), scale)).Joined(Area::At(Scale(bounds.Max().XY(), scale)));
}

/// Turns the sizes of cells into their starts; the extra last element is the total.
std::vector<float> Starts(const std::vector<float>& sizes) {
  // Sizes 50, 30 and 20 give 0, 50, 80 and 100.
  std::vector<float> starts(sizes.size() + 1);
  std::partial_sum(sizes.begin(), sizes.end(), starts.begin() + 1);
  return starts;
}

}  // namespace

ENGINE_TYPE(ChildLayout, Component) {
  type.Field("sorting", &ChildLayout::sorting)
      .Field("hideInactive", &ChildLayout::hideInactive)
      .Field("pivot", &ChildLayout::pivot);
}

ENGINE_TYPE(Table, ChildLayout) { type.Field("columns", &Table::columns).Field("padding", &Table::padding); }

ENGINE_TYPE(Grid, ChildLayout) {
  type.Field("arrangement", &Grid::arrangement)
      .Field("maxPerLine", &Grid::maxPerLine)
      .Field("cellWidth", &Grid::cellWidth)
      .Field("cellHeight", &Grid::cellHeight);
}

std::vector<Ref<Transform>> ChildLayout::GetChildList() const {
  std::vector<Ref<Transform>> children = GetTransform().GetChildren();
  if (hideInactive) std::erase_if(children, [](const auto& child) { return !child->GetObject().IsActiveSelf(); });

  using Child = const Ref<Transform>&;
  // The sort is stable, so children with equal keys keep their order in the hierarchy. The y
  // coordinate grows upwards and is negated to put the top one first.
  switch (sorting) {
    case ChildOrder::Alphabetic: StableSort(children, [](Child child) { return child->GetName(); }); break;
    case ChildOrder::Horizontal: StableSort(children, [](Child child) { return child->GetLocalPosition().x; }); break;
    case ChildOrder::Vertical: StableSort(children, [](Child child) { return -child->GetLocalPosition().y; }); break;
    case ChildOrder::Hierarchy: break;
  }
  return children;
}

void ChildLayout::Reposition() {
  // Cleared first, so that a request made by the callback below is kept for the next `Tick`.
  pending_ = false;
  const std::vector<Ref<Transform>> children = GetChildList();
  const Arrangement arrangement = Arrange(children);
  const Vector2 offset = PivotOffset(pivot);
  // A size of 400 by 200 with a pivot offset of (0.5, 0.5) gives a shift of (-200, 100), which
  // brings the middle to the object's position.
  const Vector2 shift{-offset.x * arrangement.size.x, (1 - offset.y) * arrangement.size.y};
  for (std::size_t i = 0; i < children.size(); ++i) {
    children[i]->SetLocalPosition(Vector3::FromXY(arrangement.positions[i] + shift, children[i]->GetLocalPosition().z));
  }

  // Told after all children are placed, since the view measures them to correct its scrolling.
  if (const auto view = GetComponentInParent<ScrollView>()) view->ContentChanged();
  if (const auto callback = onReposition) callback();
}

void ChildLayout::RequestReposition() {
  pending_ = true;
  // The request is met in `Tick`, for which the component must be enabled.
  SetEnabled(true);
}

void ChildLayout::Tick() {
  if (pending_) Reposition();
}

ChildLayout::Arrangement Table::Arrange(const std::vector<Ref<Transform>>& children) const {
  if (children.empty()) return {};
  // At least 1 after the check above, so the divisions below hold. Seven children in three columns
  // need (7 + 3 - 1) / 3 = 3 rows, and index 5 goes to column 2 of row 1.
  const std::size_t perRow = columns > 0 ? std::min<std::size_t>(columns, children.size()) : children.size();

  std::vector<Area> footprints;
  std::vector<float> widths(perRow);
  std::vector<float> heights((children.size() + perRow - 1) / perRow);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Area& footprint = footprints.emplace_back(FootprintOf(*children[i], !hideInactive));
    widths[i % perRow] = std::max(widths[i % perRow], footprint.Width() + 2 * padding.x);
    heights[i / perRow] = std::max(heights[i / perRow], footprint.Height() + 2 * padding.y);
  }

  const std::vector<float> lefts = Starts(widths);
  const std::vector<float> tops = Starts(heights);
  Arrangement result{{}, {lefts.back(), tops.back()}};
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Taking off the footprint's own edge aligns what is visible, not the child's position: a
    // footprint that starts at -20, in a cell at 100 with padding 5, puts the child at 125.
    result.positions.push_back(
        {lefts[i % perRow] + padding.x - footprints[i].left, -tops[i / perRow] - padding.y - footprints[i].top});
  }
  return result;
}

ChildLayout::Arrangement Grid::Arrange(const std::vector<Ref<Transform>>& children) const {
  Arrangement result;
  for (int i = 0; i < std::ssize(children); ++i) {
    // With three in a line, index 7 gets cell (1, 2), which a vertical arrangement swaps to (2,
    // 1).
    Vector2 cell{static_cast<float>(maxPerLine > 0 ? i % maxPerLine : i),
                 static_cast<float>(maxPerLine > 0 ? i / maxPerLine : 0)};
    if (arrangement == GridArrangement::Vertical) std::swap(cell.x, cell.y);
    result.positions.push_back({cell.x * cellWidth, -cell.y * cellHeight});
    // The size spans from the first position to the last, not the outer edges of the cells: three
    // columns of 200 give 400.
    result.size = {std::max(result.size.x, cell.x * cellWidth), std::max(result.size.y, cell.y * cellHeight)};
  }
  return result;
}

}  // namespace engine
