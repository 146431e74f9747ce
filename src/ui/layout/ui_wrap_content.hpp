#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Panel;
class ScrollView;
}  // namespace engine

namespace quillmoor {

/// Shows a long or endless list with a handful of children: as the horizontal or vertical scroll view above it moves,
/// an item that has fallen far enough behind is moved to the other end and filled anew.
///
/// An item's wrap index is its place among the children. Its real index, that of the data it shows, follows from its
/// position, and grows to the right or downwards.
class UIWrapContent : public Component {
 public:
  using OnInitializeItem = Delegate<void(Ref<SceneObject> item, int wrapIndex, int realIndex)>;

  /// Both lay the items out again from position 0: in their present order along the list, or by name.
  void SortBasedOnScrollMovement();
  void SortAlphabetically();

  /// Moves the items that have fallen behind. It happens by itself whenever the view moves.
  void WrapContent();

  /// Scrolls that item to the middle of the view, or as near to it as the list's ends allow. Before the list has
  /// started, it is remembered until then. An index outside the range is ignored.
  void FocusByRealIndex(int realIndex);
  /// The point of the list that focusing brings to the middle of the view.
  Vector3 GetFocusedLocalPosition(int realIndex);
  virtual Vector3 GetLocalPositionByRealIndex(int realIndex) const;

  int direction() const { return reverseDirection ? -1 : 1; }
  /// Of the first item's widgets, around its own position; measured once.
  const Bounds& childBounds();

  void AfterLoad() override;
  void FirstTick() override;

  int itemSize = 100;       ///< From one item to the next.
  bool cullContent = true;  ///< Deactivates the items outside the view.
  int minIndex = 0;         ///< The range of real indices, both included. Equal ends make the list endless.
  int maxIndex = 0;
  int childStartIndex = 0;        ///< So many leading children are not items.
  bool reverseDirection = false;  ///< Negates the real indices.
  OnInitializeItem onInitializeItem;

 protected:
  virtual void OnMove(Ref<Panel> movedPanel) { WrapContent(); }
  virtual void UpdateItem(Transform& item, int index);

 private:
  /// The stretch of the list's axis that the panel shows.
  struct View {
    float center() const { return (first + last) / 2.0f; }

    float first;  ///< At the panel's bottom left corner.
    float last;
  };

  /// Finds the scroll view and the items. False without a horizontal or vertical scroll view.
  bool CacheScrollViewAndChildren();
  void ResetChildPositions();
  void ResetChildrenByFocused();
  /// Brings one item a whole list's length nearer if it needs that. False when the range does not allow it.
  bool Wrap(Transform& item, int index, const View& view);
  void Cull(Transform& item, float position, const View& view) const;

  View GetView() const;
  float Along(Vector3 vector) const { return horizontal_ ? vector.x : vector.y; }
  Vector3 Axis() const { return horizontal_ ? Vector3::right : Vector3::up; }
  /// 1 when real indices grow along the axis, else -1.
  float IndexSign() const { return static_cast<float>(horizontal_ ? direction() : -direction()); }
  int RealIndexAt(float position) const;
  bool IsUnbounded() const { return minIndex == maxIndex; }
  bool Allows(int realIndex) const { return IsUnbounded() || (realIndex >= minIndex && realIndex <= maxIndex); }
  int ItemCount() const { return static_cast<int>(children_.size()); }
  float Length() const { return static_cast<float>(ItemCount()) * static_cast<float>(itemSize); }

  Ref<Panel> panel_;
  Ref<ScrollView> scroll_;
  std::vector<Ref<Transform>> children_;
  std::optional<Bounds> childBounds_;
  std::optional<int> realIndexWillFocus_;
  bool horizontal_ = false;
  bool firstTime_ = true;
};

}  // namespace quillmoor
