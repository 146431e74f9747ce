#pragma once

#include <optional>
#include <string>

#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/tweens/easing.hpp"
#include "ui/tweens/ui_input_block.hpp"

namespace quillmoor {

/// An entrance animation: each time its object is shown it plays its enabled parts together, on game time, from the
/// next update on. Times are in seconds. Targets are numbers written as texts; an empty one leaves that value alone.
/// A `relative` part starts that far short of where the object rests, and ends there.
class UITweenerEx : public Component {
 public:
  struct Part {
    bool enable = false;
    float delay = 0.0f;
  };
  struct TimedPart : Part {
    float duration = 0.0f;
  };
  struct PosePart : TimedPart {
    bool relative = false;
    std::string x;
    std::string y;
  };

  struct Position : PosePart {};
  struct Scale : PosePart {};  ///< Always ends with a z of 1.
  struct Rotation : PosePart {
    std::string z;
  };
  struct Alpha : TimedPart {
    float from = 0.0f;
    float to = 0.0f;
  };
  struct WidgetSize : TimedPart {
    std::string w;
    std::string h;
  };
  /// Deactivates the target after the delay, in real time.
  struct CloseAction : Part {
    Ref<SceneObject> target;
  };
  /// Broadcasts the event as the parts start, whatever the delay.
  struct EventAction : Part {
    std::string eventName;
  };

  /// Remembers where relative parts start, so that showing an object again does not move that point again.
  class TweenStateAdjustor {
   public:
    void RecoverToOrigianl(Transform& transform) const;
    /// Moves the object back by the relative parts' offsets, unless it is still where that put it last.
    void AdjustRelativeOrigin(Transform& transform, const Position& position, const Rotation& rotation,
                              const Scale& scaling);

   private:
    std::optional<Vector3> adjustedPos_;
    std::optional<Quaternion> adjustedRot_;
    std::optional<Vector3> adjustedScale_;
  };

  /// Parts that play together.
  struct Parts {
    Easing method;
    const Position& position;
    const Rotation& rotation;
    const Scale& scaling;
    const Alpha& alpha;
    const WidgetSize& size;
    const CloseAction& close;
    const EventAction& eventAction;
  };

  using Done = Delegate<void()>;

  /// Calls back once, when the last enabled part has finished; that may be before it returns.
  /// `defaultCloseTarget` is for a close action without a target.
  static void PlayParts(const Parts& parts, Transform& transform, Ref<SceneObject> defaultCloseTarget, Done onDone);

  void Enabled() override;
  void Tick() override;
  void Disabled() override;

  Easing method = Easing::EaseIn;
  bool disableCollidersInTweening = false;  ///< Switches all UI input off until every part has finished.
  Position position;
  Rotation rotation;
  Scale scaling;
  Alpha alpha;
  WidgetSize widgetSize;
  CloseAction closeAction;
  EventAction eventAction;

 private:
  TweenStateAdjustor adjustor_;
  UIInputBlock inputBlock_;
  int run_ = 0;  ///< Counts the showings, so that what an earlier one left running cannot end this one.
  bool needPlayInUpdate_ = false;
};

}  // namespace quillmoor
