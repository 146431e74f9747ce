#pragma once

#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

/// `Horizontal` is from left to right and `Vertical` from top to bottom, by where the children are now.
enum class ChildOrder { Hierarchy, Alphabetic, Horizontal, Vertical };
ENGINE_ENUM(ChildOrder, Hierarchy, Alphabetic, Horizontal, Vertical)

/// Base of the components that place their object's children: once at the start, and then when asked.
class ChildLayout : public Component {
 public:
  /// The children that take part, in order.
  std::vector<Ref<Transform>> GetChildList() const;
  void Reposition();
  /// Repositions in the next `Tick`.
  void RequestReposition();

  ChildOrder sorting = ChildOrder::Hierarchy;
  bool hideInactive = true;      ///< Inactive children take no place.
  Pivot pivot = Pivot::TopLeft;  ///< The point of the whole arrangement that sits at the object's position.
  Delegate<void()> onReposition;

 protected:
  void Tick() override;

  struct Arrangement {
    std::vector<Vector2> positions;
    Vector2 size;  ///< It reaches right and down from the origin.
  };
  virtual Arrangement Arrange(const std::vector<Ref<Transform>>& children) const = 0;

 private:
  bool pending_ = true;
};

/// Rows and columns, each as large as the widgets in it.
class Table : public ChildLayout {
 public:
  int columns = 0;  ///< 0 puts all children in one row.
  Vector2 padding;  ///< On every side of each cell.

 protected:
  Arrangement Arrange(const std::vector<Ref<Transform>>& children) const override;
};

enum class GridArrangement { Horizontal, Vertical };
ENGINE_ENUM(GridArrangement, Horizontal, Vertical)

/// Puts the children's positions at even distances, whatever their size.
class Grid : public ChildLayout {
 public:
  GridArrangement arrangement = GridArrangement::Horizontal;  ///< Which way a line runs.
  int maxPerLine = 0;                                         ///< 0 puts all children in one line.
  float cellWidth = 200;
  float cellHeight = 200;

 protected:
  Arrangement Arrange(const std::vector<Ref<Transform>>& children) const override;
};

}  // namespace engine
