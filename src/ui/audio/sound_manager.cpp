/*
 * Turns play requests into instances on a source and keeps their volumes in line with the
 * settings. Sounds and voices go through `PlayAudio` to the source of their target, or to the
 * listener's source when no target is given. Music goes to the listener's source and is tracked in
 * `currentMusic_`, so that the next piece can fade it out. A settings message recomputes a
 * channel's volume and pushes it to the sources and to the fade-ins under way.
 */
#include "ui/audio/sound_manager.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/profiling_util.hpp"
#include "ui/audio/bank_loader.hpp"
#include "ui/audio/fmod_audio_listener.hpp"
#include "ui/audio/fmod_audio_source.hpp"

namespace quillmoor {
namespace {

Ref<FmodAudioSource> ListenerSource() {
  const Ref<FmodAudioListener> listener = FmodAudioListener::instance();
  return listener ? listener->audio() : nullptr;
}

}  // namespace

ENGINE_TYPE(SoundManager, Component) {
  type.Field("globalMusicVolume", &SoundManager::globalMusicVolume)
      .Field("globalSoundVolume", &SoundManager::globalSoundVolume)
      .Field("globalVoiceVolume", &SoundManager::globalVoiceVolume)
      .Field("globalUISoundVolume", &SoundManager::globalUISoundVolume)
      .Field("fadeVolumeStep", &SoundManager::fadeVolumeStep)
      .Field("musicFadeOutTimeWhenLoading", &SoundManager::musicFadeOutTimeWhenLoading)
      .Field("skillExtraAudioVolumeRate", &SoundManager::skillExtraAudioVolumeRate)
      .Field("debug", &SoundManager::debug);
}

// Resolved only when something is played, so that making a target adds nothing to the object.
Ref<FmodAudioSource> SoundTarget::Source() const { return object_ ? FmodAudioSource::On(*object_) : source_; }

void SoundManager::Created() {
  Instance = this;
  // Applied once by hand, since this manager is not yet registered for the messages.
  OnApplyMusic();
  OnApplySound();
  Messenger::AddListener(MessengerEvents::ON_APPLY_MUSIC, this, &SoundManager::OnApplyMusic);
  Messenger::AddListener(MessengerEvents::ON_APPLY_SOUND, this, &SoundManager::OnApplySound);
  Messenger::AddListener(MessengerEvents::ON_APPLY_VOICE, this, &SoundManager::OnApplyVoice);

  if (enableFmod) BankLoader::LoadBanksExternally(UtilEx::ProfiledCb("Fmod.Load", [] {}));
}

void SoundManager::Destroyed() {
  // Another manager may have become `Instance` since, and that one must stay.
  if (Instance == this) Instance = nullptr;
}

float SoundManager::CurrentMusicVolume() const {
  // A global volume of 0.6 and a factor of 0.5 give 0.3; switched off, the channel is at 0.
  return GameSettings::enableMusic ? globalMusicVolume * GameSettings::musicFactor : 0.0f;
}

float SoundManager::CurrentSoundVolume() const {
  return GameSettings::enableSound ? globalSoundVolume * GameSettings::soundFactor : 0.0f;
}

float SoundManager::CurrentVoiceVolume() const {
  return GameSettings::enableVoice ? globalVoiceVolume * GameSettings::voiceFactor : 0.0f;
}

float SoundManager::CurrentUISoundVolume() const {
  // UI sounds have a global volume of their own but share the sound channel's switch and factor,
  // which is why `OnApplySound` restores both.
  return GameSettings::enableSound ? globalUISoundVolume * GameSettings::soundFactor : 0.0f;
}

void SoundManager::OnApplySound() {
  RestoreSoundVolume();
  RestoreUISoundVolume();
}

void SoundManager::ForceVolume(float volume, FmodAudioType type) {
  // The sounds of an object that has been switched off play on, so its source counts too.
  for (const auto& source : SceneObject::GetComponentsInScenes<FmodAudioSource>(Inactive::Include)) {
    source->SetVolume(volume, type);
  }
  // The source has just put a started instance at `volume`. Its fade-in needs the same target, or
  // it would carry on to the old one; with both equal it ends at its next step.
  for (FadeInInfo& fade : fadeInInfos_) {
    if (fade.instance->type != type) continue;
    fade.target = volume;
    if (!fade.instance->isValid()) fade.instance->SetVolume(0.0f);  // Not started yet: it still rises from silence.
  }
}

void SoundManager::ForceUISoundVolume(float volume) { WidgetTools::SetSoundVolume(volume); }

void SoundManager::PlayMusic(const FmodAudioClip& clip, float volume, float fadeInStep, float fadeOutStep) {
  // An empty clip is music too: silence, to which the music that plays now fades out.
  if (currentMusic_ && currentMusic_->clipName() == clip.eventName) return;

  const Ref<FmodAudioSource> source = ListenerSource();
  // Without a listener, or while `ignoreAudio` is set, there is no instance, and the current music
  // plays on.
  const auto music = source ? source->Play(clip, FmodAudioType::Music, CurrentMusicVolume() * volume) : nullptr;
  if (!music) return;

  StartFadeIn(music, fadeInStep);
  // Has to come before `currentMusic_` changes, or the new music would be the one to fade out. A
  // fade-out that ends at once clears `currentMusic_`, so the assignment must follow it.
  FadeOutMusic(fadeOutStep);
  currentMusic_ = music;
}

void SoundManager::PlayMusic(Ref<SceneObject> object, const FmodAudioClip& clip, float volume, float fadeInStep,
                             float fadeOutStep) {
  if (object) PlayMusic(clip, volume, fadeInStep, fadeOutStep);
}

void SoundManager::FadeInMusic(float step) {
  if (!currentMusic_) return;
  // From 0 there would be nothing to rise to, so the channel's volume becomes the goal. A running
  // fade-in is cancelled first, because `StartFadeIn` would prefer its target to the volume set
  // here.
  if (currentMusic_->volume() == 0.0f) {
    CancelFadeIn(currentMusic_);
    currentMusic_->SetVolume(CurrentMusicVolume());
  }
  StartFadeIn(currentMusic_, step);
}

void SoundManager::FadeOutMusic(float step) {
  if (currentMusic_) StartFadeOut(currentMusic_, step, true, 0.0f);
}

void SoundManager::FadeOutMusic(const FmodAudioClip& clip) {
  if (currentMusic_ && currentMusic_->clipName() == clip.eventName) FadeOutMusic(0.0f);
}

bool SoundManager::FadeOutMusicByTime(float time) {
  if (!currentMusic_) return false;
  const float volume = currentMusic_->volume();
  // From 0.6 in 0.5 seconds the step is 0.6 / 0.5 * 0.01 = 0.012. With no time given the step is
  // the whole volume, which is gone after 0.01 seconds of game time.
  FadeOutMusic(time > 0.0f ? volume / time * fadeDelay : volume);
  return true;
}

float SoundManager::FadeOutMusicAndReturnTime() {
  if (!currentMusic_) return 0.0f;
  // The inverse of the sum in `FadeOutMusicByTime`: at 0.6 with a step of 0.005 it gives 0.6 /
  // 0.005 * 0.01 = 1.2 seconds, which leads back to the same step. Taken before the fade starts,
  // since that may clear `currentMusic_`.
  const float time = currentMusic_->volume() / ResolveStep(0.0f, currentMusic_->fadeOutStep) * fadeDelay;
  FadeOutMusicByTime(time);
  return time;
}

Ref<FmodAudioSource> SoundManager::PlaySound(const FmodAudioClip& clip, float volume, float fadeInStep,
                                             float fadeOutStep) {
  return PlaySound(ListenerSource(), clip, volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> SoundManager::PlaySound(SoundTarget target, const FmodAudioClip& clip, float volume,
                                             float fadeInStep, float fadeOutStep) {
  // `PlayAudio` expects the final volume, so the factor is applied here: 0.5 on a channel at 0.8
  // plays at 0.4.
  return PlayAudio(target, clip, FmodAudioType::Sound, CurrentSoundVolume() * volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> SoundManager::PlayVoice(const FmodAudioClip& clip, float volume, float fadeInStep,
                                             float fadeOutStep) {
  return PlayVoice(ListenerSource(), clip, volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> SoundManager::PlayVoice(SoundTarget target, const FmodAudioClip& clip, float volume,
                                             float fadeInStep, float fadeOutStep) {
  return PlayAudio(target, clip, FmodAudioType::Voice, CurrentVoiceVolume() * volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> SoundManager::PlayAudio(const FmodAudioClip& clip, FmodAudioType type, float volume,
                                             float fadeInStep, float fadeOutStep) {
  return PlayAudio(ListenerSource(), clip, type, volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> SoundManager::PlayAudio(SoundTarget target, const FmodAudioClip& clip, FmodAudioType type,
                                             float volume, float fadeInStep, float fadeOutStep) {
  // An empty clip is turned away before the target is resolved, so that it does not add a source
  // to an object. The source is returned even when `ignoreAudio` makes `Play` drop the request.
  const Ref<FmodAudioSource> source = clip.IsValid() ? target.Source() : nullptr;
  if (!source) return nullptr;
  source->Play(clip, type, volume, fadeInStep, fadeOutStep);
  return source;
}

void SoundManager::StopAudio(Ref<FmodAudioSource> source, std::string_view eventName, bool remove) {
  if (source) source->StopInstance(eventName, remove);
}

void SoundManager::StopAllSAudio(Ref<FmodAudioSource> source, bool remove) {
  if (source) source->StopAllInstance(remove);
}

void SoundManager::PauseAllAudio(Ref<FmodAudioSource> source, bool pause) {
  if (source) source->PauseAllInstance(pause);
}

}  // namespace quillmoor
