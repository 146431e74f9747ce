#pragma once

#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Tween;
}

namespace quillmoor {

/// At a chosen moment, replays the tweens that its object had when it was created.
class UIPlayTweenEx : public Component {
 public:
  enum class Conditon { None, WhenEnabled, WhenDisabled, WhenStarted, WhenDestroyed };
  enum class Direction { Forward, Reverse };

  /// Plays if this is the start condition.
  void Check(Conditon con);

  void Created() override;
  void Enabled() override { Check(Conditon::WhenEnabled); }
  void FirstTick() override { Check(Conditon::WhenStarted); }
  void Disabled() override { Check(Conditon::WhenDisabled); }
  void Destroyed() override { Check(Conditon::WhenDestroyed); }

  Conditon startCondition = Conditon::WhenEnabled;
  Direction direction = Direction::Forward;

 private:
  std::vector<Ref<Tween>> tweenerList_;
};
ENGINE_ENUM(UIPlayTweenEx::Conditon, None, WhenEnabled, WhenDisabled, WhenStarted, WhenDestroyed)
ENGINE_ENUM(UIPlayTweenEx::Direction, Forward, Reverse)

}  // namespace quillmoor
