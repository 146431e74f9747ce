#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace engine {

/// Scales its object so that a design of `manualWidth` by `manualHeight` UI units just fits the screen, which is
/// 2 world units high.
class WidgetRoot : public Component {
 public:
  /// The enabled roots, oldest first.
  static std::vector<Ref<WidgetRoot>> All();

  /// The screen's height in UI units: more than `manualHeight` on a screen narrower than the design.
  int GetActiveHeight() const;
  /// Happens by itself on enabling and in every frame.
  void UpdateScale();

  int manualWidth = 1280;
  int manualHeight = 720;

 protected:
  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
