#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ProgressBar;
}

namespace quillmoor {

/// Drives the bar on its object and a shadow bar behind it, which follows a rise at once and drains after a loss.
class UIAnimatedSlider : public Component {
 public:
  /// 0 without a bar.
  float value() const;
  void SetValue(float newValue);

  void Created() override;
  void Tick() override;

  Ref<ProgressBar> shandow;
  float shandowAnimSpeed = 0.01f;  ///< Of the whole bar, in each frame.

 private:
  Ref<ProgressBar> slider_;
};

}  // namespace quillmoor
