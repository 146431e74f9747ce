// How the audio records play themselves. Their data is vocabulary, which the levels below this one carry.

#include "foundation/vocabulary/audio_records.hpp"

#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

// Shared by all the Play methods. It gives null when there is no manager or the record is not
// valid, so callers must expect an empty result.
Ref<FmodAudioSource> PlayRecord(const BaseAudioInfo& record, SoundTarget target, bool asVoice) {
  const Ref<SoundManager> manager = SoundManager::Instance;
  if (!manager || !record.IsValid()) return nullptr;

  // Takes either no target or one, and thereby reaches the flat or the aimed overload with the
  // same clip, volume and fade steps.
  const auto play = [&](const auto&... where) {
    const auto& clip = record.audioClip;
    return asVoice ? manager->PlayVoice(where..., clip, record.audioVolume, record.fadeInStep, record.fadeOutStep)
                   : manager->PlaySound(where..., clip, record.audioVolume, record.fadeInStep, record.fadeOutStep);
  };
  // A 2D record drops its target altogether.
  return record.is2D ? play() : play(target);
}

}  // namespace

Ref<FmodAudioSource> BaseAudioInfo::Play(Ref<SceneObject> owner) const { return PlayRecord(*this, owner, false); }

Ref<FmodAudioSource> BaseAudioInfo::Play(ISoundPlayer& player) const { return PlayRecord(*this, player, false); }

Ref<FmodAudioSource> AudioInfo::Play(Ref<SceneObject> owner) const { return PlayRecord(*this, owner, isVoice); }

void BaseAudioInfo::Stop() const {
  // Works on the record's own `audioSource`, which the Play methods here do not fill in.
  if (IsValid()) SoundManager::StopAudio(audioSource, audioClip.eventName, true);
}

void BaseAudioInfo::Pause(bool paused) const {
  // Unlike Stop, this passes no event name, so it addresses the source as a whole.
  if (IsValid()) SoundManager::PauseAllAudio(audioSource, paused);
}

}  // namespace quillmoor
