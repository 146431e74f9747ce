/*
 * Plays short interface clips through the audio source of the scene's listener. A request first
 * passes the repeat check, then its volume is scaled and tested, and last a listener is found or
 * put on a camera; a request that stops at one of these steps gives null and no sound. The click
 * component is a thin caller of the same function.
 */
#include "ui/audio/ui_sound.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/toggle.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "ui/audio/fmod_audio_listener.hpp"
#include "ui/audio/fmod_audio_source.hpp"

namespace quillmoor {
namespace {

constexpr float kRepeatInterval = 0.1f;
constexpr float kInaudibleVolume = 0.01f;

/// False for the clip that was played last, while that is only a moment ago.
bool ClaimTurn(const FmodAudioClip& clip) {
  static std::string lastEvent;
  static float lastTime = 0.0f;
  // A refused call leaves both values alone, so quick repeats cannot keep a clip silent: played at
  // 1.00, it is refused at 1.05 and plays at 1.12.
  if (clip.eventName == lastEvent && Time::Now() < lastTime + kRepeatInterval) return false;
  lastEvent = clip.eventName;
  lastTime = Time::Now();
  return true;
}

Ref<FmodAudioListener> FindOrAddListener() {
  if (const auto listener = FmodAudioListener::instance()) return listener;

  Ref<Camera> camera = Camera::Main();
  // Without a main camera, one found in the scenes carries the listener; with none at all the
  // caller gets null.
  if (!camera) camera = SceneObject::GetComponentInScenes<Camera>();
  return camera ? camera->GetObject().AddComponent<FmodAudioListener>() : nullptr;
}

}  // namespace

Ref<FmodAudioSource> PlayUISound(const FmodAudioClip& clip, float volume, float) {
  if (!ClaimTurn(clip)) return nullptr;
  volume *= WidgetTools::GetSoundVolume();
  if (!clip.IsValid() || volume <= kInaudibleVolume) return nullptr;

  const Ref<FmodAudioListener> listener = FindOrAddListener();
  if (!listener) return nullptr;
  listener->audio()->PlayOneShot(clip, volume);
  return listener->audio();
}

ENGINE_TYPE(UIPlaySoundEx, Component) {
  type.Field("audioClip", &UIPlaySoundEx::audioClip).Message(WidgetEvent::click, &UIPlaySoundEx::OnClick);
}

void UIPlaySoundEx::OnClick() {
  if (audioClip.IsValid() && (GetComponent<Button>() || GetComponent<Toggle>())) PlayUISound(audioClip);
}

ENGINE_TYPE(ButtonSound, Component) {}

}  // namespace quillmoor
