/*
 * Drives a message through timed states. Play starts the first wait and lays out the text, Tick
 * counts the current state's seconds down, and Advance picks the next state and its length. The
 * scrolling time comes from InitText, so that has to run before the first wait ends. The last step
 * hands over to the callback.
 */
#include "ui/widgets/rolling_message.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"

namespace quillmoor {

ENGINE_TYPE(RollingMessage, Component) {
  type.Field("alphaSprite", &RollingMessage::alphaSprite)
      .Field("text", &RollingMessage::text)
      .Field("bg", &RollingMessage::bg)
      .Field("minPadding", &RollingMessage::minPadding)
      .Field("rollingDelay", &RollingMessage::rollingDelay)
      .Field("closeDelay", &RollingMessage::closeDelay)
      .Field("closeTime", &RollingMessage::closeTime)
      .Field("rollingSpeed", &RollingMessage::rollingSpeed);
}

void RollingMessage::Created() {
  if (!text) Log::Error("Text is not set for RollingMessage of {0}", GetName());
  if (!bg) Log::Error("Bg is not set for RollingMessage of {0}", GetName());
}

void RollingMessage::Play(std::string_view message, Delegate<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  Enter(State::BeforeRolling, rollingDelay);
  InitText(message);
}

void RollingMessage::OnFinished() {
  // The callback is taken out before it runs, so one that calls Play again can store its successor
  // without losing it.
  if (const auto callback = std::exchange(onFinished_, nullptr)) callback();
}

bool RollingMessage::InitText(std::string_view message) {
  rollingTime_ = 0.0f;
  if (!text) return false;
  Vector3 start;
  if (bg) {
    SetAlpha(1.0f);
    text->SetText(message);
    text->UpdateAnchors();
    // A text of 500 in a frame of 400 centred at 0, with a padding of 50, overhangs by 200. It
    // starts at x = 100, its left edge 50 inside the frame, and at a speed of 100 needs 2 seconds
    // to reach -100, its right edge 50 inside.
    const float overhang = static_cast<float>(text->GetWidth() - bg->GetWidth()) + 2.0f * minPadding;
    if (overhang > 0.0f) {
      start.x = bg->GetTransform().GetLocalPosition().x + overhang / 2.0f;
      rollingTime_ = overhang / rollingSpeed;
    }
  }
  text->GetTransform().SetLocalPosition(start);
  return static_cast<bool>(bg);
}

void RollingMessage::Tick() {
  if (state_ == State::Finished) return;
  remainTime_ -= Time::Delta();
  // Advancing comes before moving: the tick that enters Rolling already moves the text and the one
  // that leaves it does not, so the distance still matches the rolling time.
  if (remainTime_ <= 0.0f) Advance();

  // A text that fits passes through the rolling state without moving.
  if (state_ == State::Rolling && rollingTime_ > 0.0f && text) {
    Transform& place = text->GetTransform();
    place.SetLocalPosition(place.GetLocalPosition() - Vector3::right * (rollingSpeed * Time::Delta()));
  } else if (state_ == State::Closing && closeTime > 0.0f) {
    SetAlpha(remainTime_ / closeTime);
  }
}

void RollingMessage::Advance() {
  switch (state_) {
    case State::BeforeRolling: return Enter(State::Rolling, rollingTime_);
    case State::Rolling: return Enter(State::AfterRolling, closeDelay);
    case State::AfterRolling: return Enter(State::Closing, closeTime);
    case State::Closing:
    // Finished is entered before the callback, so a Play from inside it is not overwritten.
    case State::Finished: Enter(State::Finished, 0.0f); return OnFinished();
  }
}

void RollingMessage::Enter(State state, float seconds) {
  state_ = state;
  remainTime_ = seconds;
}

void RollingMessage::SetAlpha(float alpha) const {
  if (alphaSprite) alphaSprite->SetAlpha(alpha);
}

}  // namespace quillmoor
