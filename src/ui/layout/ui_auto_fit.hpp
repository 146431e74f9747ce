#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Fits a screen to the device. On a widget root it widens the design to a wider screen, and follows a window that
/// changes its shape later; and it pulls the anchored widget of its child "Frame" in from notches and rounded corners.
/// Those insets are looked for once in the process: the phone's host is asked, and then the rows of the configuration
/// file "uiFrameFit" are matched against the model.
class UIAutoFit : public Component {
 public:
  /// The unit of a row's offsets.
  enum class FitMode {
    Relative,    ///< Fractions of the anchor's target.
    AbsoluteDp,  ///< 160 to the inch.
    AbsolutePx,
  };

  /// Forgets the insets and the configuration row, which are otherwise found once for the process. For tests, which
  /// each begin as a new process would.
  static void ForgetFrameConfig();

  void Created() override;
  void LateTick() override;

 private:
  class FrameConfig;

  void FitScale();
  void FitSingle(const FrameConfig& config) const;

  int designWidth_ = 0;   ///< The root's own width, before any widening.
  int fittedWidth_ = 0;   ///< What the last fitting set, so that a width set by others becomes the design.
  Vector2 fittedScreen_;  ///< The screen's size at the last fitting.
};

}  // namespace quillmoor
