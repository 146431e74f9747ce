#pragma once

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace quillmoor {

/// Plays a UI sound when something happens to its widget.
class UIPlaySound : public Component {
 public:
  enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, WhenEnabled, WhenDisabled };

  /// Plays after `delay`, and at the earliest in the next frame.
  void Play();
  void Stop();

  void Enabled() override { awaitsFirstUpdate_ = true; }
  void Tick() override;
  void Disabled() override;

  FmodAudioClip audioClip;
  Trigger trigger = Trigger::OnClick;
  float volume = 1.0f;
  float pitch = 1.0f;
  float delay = 0.0f;  ///< Seconds.

 private:
  ENGINE_DESCRIBED(UIPlaySound);

  static Task<> PlayLater(Ref<UIPlaySound> self, FmodAudioClip clip, float volume, float pitch, float delay);

  bool canPlay() const;
  void OnClick();
  void OnHover(bool isOver) { OnEdge(isOver, Trigger::OnMouseOver, Trigger::OnMouseOut); }
  void OnPress(bool isPressed) { OnEdge(isPressed, Trigger::OnPress, Trigger::OnRelease); }
  void OnSelect(bool isSelected);
  void OnEdge(bool on, Trigger rising, Trigger falling);

  bool isOver_ = false;  ///< Hovered or pressed, whichever the trigger is about.
  bool awaitsFirstUpdate_ = false;
  Ref<FmodAudioSource> source_;
};
ENGINE_ENUM(UIPlaySound::Trigger, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, WhenEnabled,
            WhenDisabled);

}  // namespace quillmoor
