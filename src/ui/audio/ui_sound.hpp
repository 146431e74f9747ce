#pragma once

#include "engine/scene/component.hpp"
#include "foundation/vocabulary/audio_records.hpp"

namespace quillmoor {

/// Plays a short UI clip on the listener, which is put on a camera when there is none, and gives the source used.
/// The same clip plays at most once in 0.1 seconds of game time. `volume` is scaled by the UI sound volume only;
/// the pitch is the event's own, whatever `pitch` says.
Ref<FmodAudioSource> PlayUISound(const FmodAudioClip& clip, float volume = 1.0f, float pitch = 1.0f);

/// Plays a clip when the button or toggle on its object is clicked.
class UIPlaySoundEx : public Component {
 public:
  void OnClick();

  FmodAudioClip audioClip;
};

/// Marks an object that has no button but whose clicks should play the global button sound.
class ButtonSound : public Component {};

}  // namespace quillmoor
