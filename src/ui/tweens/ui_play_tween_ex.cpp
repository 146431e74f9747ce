/*
 * The lifecycle callbacks all lead to `Check`, which rewinds the cached tweens and plays them in
 * the chosen direction.
 */
#include "ui/tweens/ui_play_tween_ex.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/tweens/tween.hpp"

namespace quillmoor {

ENGINE_TYPE(UIPlayTweenEx, Component) {
  type.Field("startCondition", &UIPlayTweenEx::startCondition).Field("direction", &UIPlayTweenEx::direction);
}

void UIPlayTweenEx::Created() { tweenerList_ = GetComponents<Tween>(); }

void UIPlayTweenEx::Check(Conditon con) {
  if (con != startCondition) return;
  for (const Ref<Tween>& tween : tweenerList_) {
    // A tween may have been destroyed since the list was made.
    if (!tween) continue;
    tween->ResetToBeginning();
    tween->Play(direction == Direction::Forward);
  }
}

}  // namespace quillmoor
