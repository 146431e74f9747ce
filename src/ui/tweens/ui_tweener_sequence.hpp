#pragma once

#include <vector>

#include "ui/tweens/ui_tweener_ex.hpp"

namespace quillmoor {

/// Plays steps of `UITweenerEx`'s parts one after another, each time its object is shown. A step starts in the update
/// after the last part of the one before has finished.
class UITweenerSequence : public Component {
 public:
  struct Tween {
    Easing method = Easing::EaseIn;
    UITweenerEx::Position position;
    UITweenerEx::Rotation rotation;
    UITweenerEx::Scale scaling;
    UITweenerEx::Alpha alpha;
    UITweenerEx::CloseAction close;  ///< Without a target it closes the sequence's own object.
    UITweenerEx::WidgetSize size;
    UITweenerEx::EventAction eventAction;
  };

  void Enabled() override;
  void Tick() override;
  void Disabled() override;

  std::vector<Tween> tweens;                ///< Only the first one's relative parts move the start back.
  bool disableCollidersInTweening = false;  ///< Switches all UI input off until the last step has finished.

 private:
  void AdjustOrigin();
  void OnStepFinished();

  UITweenerEx::TweenStateAdjustor adjustor_;
  UIInputBlock inputBlock_;
  std::size_t current_ = 0;
  int run_ = 0;  ///< Counts the showings, so that what an earlier one left running cannot advance this one.
  bool needPlayInUpdate_ = false;
};

}  // namespace quillmoor
