/*
 * Plays a UI sound when the chosen trigger occurs: a widget event, the first update or being
 * disabled. The handlers filter the events and end in `Play`, which leaves the delay and the sound
 * itself to a task. That task records the source, which `Stop` needs.
 */
#include "ui/audio/ui_play_sound.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/audio/ui_sound.hpp"

namespace quillmoor {

ENGINE_TYPE(UIPlaySound, Component) {
  type.Field("audioClip", &UIPlaySound::audioClip)
      .Field("trigger", &UIPlaySound::trigger)
      .Field("volume", &UIPlaySound::volume)
      .Field("pitch", &UIPlaySound::pitch)
      .Field("delay", &UIPlaySound::delay)
      .Message(WidgetEvent::click, &UIPlaySound::OnClick)
      .Message(WidgetEvent::hover, &UIPlaySound::OnHover)
      .Message(WidgetEvent::press, &UIPlaySound::OnPress)
      .Message(WidgetEvent::select, &UIPlaySound::OnSelect);
}

void UIPlaySound::Play() {
  // A widget that is going away cannot wait for its own sound, so the manager does that for it.
  const Ref<Component> host = IsActiveAndEnabled() ? Ref<Component>(this) : SoundManager::Instance;
  if (host) host->StartTask(PlayLater(this, audioClip, volume, pitch, delay));
}

// Works on copies of the settings, because the widget may be gone when the delay is over; `self`
// is tested for that reason.
Task<> UIPlaySound::PlayLater(Ref<UIPlaySound> self, FmodAudioClip clip, float volume, float pitch, float delay) {
  co_await Seconds(delay);
  const Ref<FmodAudioSource> source = PlayUISound(clip, volume, pitch);
  if (self && source) self->source_ = source;
}

void UIPlaySound::Stop() { SoundManager::StopAudio(source_, audioClip.eventName, true); }

void UIPlaySound::Tick() {
  // The flag is cleared whatever the trigger is, so this check passes once until the flag is set
  // again.
  if (std::exchange(awaitsFirstUpdate_, false) && trigger == Trigger::WhenEnabled) Play();
}

void UIPlaySound::Disabled() {
  if (trigger == Trigger::WhenDisabled) Play();
}

bool UIPlaySound::canPlay() const {
  const Ref<Button> button = GetComponent<Button>();
  return IsEnabled() && (!button || button->IsInteractable());
}

void UIPlaySound::OnClick() {
  if (trigger == Trigger::OnClick && canPlay()) Play();
}

void UIPlaySound::OnSelect(bool isSelected) {
  // Being selected counts as hovering only with a controller. Losing the selection is passed on
  // under any scheme.
  if (canPlay() && (!isSelected || WidgetInput::CurrentScheme() == ControlScheme::Controller)) OnHover(isSelected);
}

void UIPlaySound::OnEdge(bool on, Trigger rising, Trigger falling) {
  // Hover and selection can both report the same state; the repeat is ignored, so the sound plays
  // once. The state is noted even when `canPlay` refuses, and only for the rising trigger.
  if (trigger == rising && std::exchange(isOver_, on) == on) return;
  if (trigger == (on ? rising : falling) && canPlay()) Play();
}

}  // namespace quillmoor
