#pragma once

#include "engine/widgets/tweens/tween.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Tweens the value of the progress bar or slider on its object.
class TweenSlider : public ValueTween<TweenSlider, float> {
 public:
  /// 0 without a bar.
  float GetValue() const override;
  void SetValue(float value) override;
};

}  // namespace quillmoor
