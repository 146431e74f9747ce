#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class PositionTween;
class Table;
}  // namespace engine

namespace quillmoor {

/// A slide show: steps the children of its object's table past a window. It keeps the object's position tween ready
/// for the next step, so that playing that forward advances by one slide.
class UIAnimatedSlides : public Component {
 public:
  enum class Direction { Left, Right, Top, Bottom };
  using OnFinished = Delegate<void(Ref<SceneObject> slides)>;

  void Created() override;
  void FirstTick() override;

  Ref<PositionTween> tweener;
  Ref<Table> table;
  OnFinished onFinished;  ///< The tween was played on the last slide.
  Direction dir = Direction::Left;
  bool loop = true;  ///< Then goes back to the first.

 private:
  void AdjustToNext();
  void OnTweenFinished();
  Vector3 StepPast(const Transform& slide) const;

  int curIndex_ = -1;
  Vector3 original_;
  bool waitingLastClick_ = false;
};
ENGINE_ENUM(UIAnimatedSlides::Direction, Left, Right, Top, Bottom)

}  // namespace quillmoor
