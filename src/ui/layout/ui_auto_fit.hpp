#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Fits a screen to the device. On a widget root it widens the design to a wider screen; and it pulls the anchored
/// widget of its child "Frame" in from notches and rounded corners. Those insets are looked for once in the process:
/// the phone's host is asked, and then the rows of the configuration file "uiFrameFit" are matched against the model.
class UIAutoFit : public Component {
 public:
  /// The unit of a row's offsets.
  enum class FitMode {
    Relative,    ///< Fractions of the anchor's target.
    AbsoluteDp,  ///< 160 to the inch.
    AbsolutePx,
  };

  void Created() override;

 private:
  class FrameConfig;

  void FitScale() const;
  void FitSingle(const FrameConfig& config) const;
};

}  // namespace quillmoor
