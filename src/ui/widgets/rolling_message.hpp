#pragma once

#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
class Sprite;
class Widget;
}  // namespace engine

namespace quillmoor {

/// A one-line message in a frame. It waits, scrolls to its end if it is too long, waits again and fades out.
class RollingMessage : public Component {
 public:
  enum class State { BeforeRolling, Rolling, AfterRolling, Closing, Finished };

  /// Starts over at any time; the callback of an unfinished message is dropped.
  void Play(std::string_view message, Delegate<void()> onFinished);
  /// Calls the pending callback, once.
  void OnFinished();
  /// False without a label or a frame.
  bool InitText(std::string_view message);
  State state() const { return state_; }

  void Created() override;
  void Tick() override;

  Ref<Sprite> alphaSprite;  ///< Its alpha fades the whole message.
  Ref<Label> text;          ///< Sizes itself, with its pivot in the middle.
  Ref<Widget> bg;
  float minPadding = 50.0f;     ///< UI units between the frame's edge and the text's start or end.
  float rollingSpeed = 100.0f;  ///< UI units a second.
  // Seconds.
  float rollingDelay = 1.0f;
  float closeDelay = 2.0f;
  float closeTime = 1.0f;

 private:
  void Enter(State state, float seconds);
  void Advance();
  void SetAlpha(float alpha) const;

  State state_ = State::Finished;
  float remainTime_ = 0.0f;
  float rollingTime_ = 0.0f;
  Delegate<void()> onFinished_;
};

}  // namespace quillmoor
