#pragma once

#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "ui/audio/fmod_audio_instance.hpp"
#include "ui/audio/sound_player.hpp"

namespace quillmoor {

/// Where a positioned sound plays: on a source, on a sound player's source, or on an object's, added when missing.
class SoundTarget {
 public:
  SoundTarget(Ref<FmodAudioSource> source) : source_(source) {}
  SoundTarget(ISoundPlayer& player) : source_(player.GetAudioSource()) {}
  SoundTarget(Ref<SceneObject> object) : object_(object) {}
  SoundTarget(SceneObject& object) : object_(object) {}

  /// None when the source or object is gone.
  Ref<FmodAudioSource> Source() const;

 private:
  Ref<FmodAudioSource> source_;
  Ref<SceneObject> object_;
};

/// Plays all of the game's audio, at the designers' volumes scaled by the user's preferences, and runs the fades.
/// Fades go by game time. A fade step is a change of volume per `fadeDelay`; 0 stands for the default.
class SoundManager : public Component {
 public:
  static constexpr float fadeDelay = 0.01f;  ///< Seconds.

  static inline Ref<SoundManager> Instance;
  static inline bool enableFmod = true;    ///< When false, no bank is loaded and nothing is started.
  static inline bool ignoreAudio = false;  ///< While true, every play request is dropped.

  /// Writes an "[Audio]" line when there is a manager with `debug` on.
  template <class... Args>
  static void LogDebug(std::string_view text, const Args&... args) {
    if (Instance && Instance->debug) Log::Info(text, args...);
  }

  float CurrentMusicVolume() const;
  float CurrentSoundVolume() const;
  float CurrentVoiceVolume() const;
  float CurrentUISoundVolume() const;

  void OnApplyMusic() { RestoreMusicVolume(); }
  void OnApplySound();
  void OnApplyVoice() { RestoreVoiceVolume(); }

  // Everything that plays on the channel gets exactly this volume, whatever factor it was started with.
  void ForceMusicVolume(float volume) { ForceVolume(volume, FmodAudioType::Music); }
  void ForceSoundVolume(float volume) { ForceVolume(volume, FmodAudioType::Sound); }
  void ForceVoiceVolume(float volume) { ForceVolume(volume, FmodAudioType::Voice); }
  /// Scales the UI sounds that are played from now on.
  void ForceUISoundVolume(float volume);

  void RestoreMusicVolume() { ForceMusicVolume(CurrentMusicVolume()); }
  void RestoreSoundVolume() { ForceSoundVolume(CurrentSoundVolume()); }
  void RestoreVoiceVolume() { ForceVoiceVolume(CurrentVoiceVolume()); }
  void RestoreUISoundVolume() { ForceUISoundVolume(CurrentUISoundVolume()); }

  /// Cross-fades to the clip, unless that is the current music. Music that has played to its end is still current,
  /// and so is an empty clip, which fades the music out.
  void PlayMusic(const FmodAudioClip& clip, float volume = 1.0f, float fadeInStep = 0.0f, float fadeOutStep = 0.0f);
  /// The same, provided that the object exists. The music still plays on the listener.
  void PlayMusic(Ref<SceneObject> object, const FmodAudioClip& clip, float volume, float fadeInStep, float fadeOutStep);
  void FadeInMusic(float step);
  void FadeOutMusic(float step);
  /// Only when that event is the current music.
  void FadeOutMusic(const FmodAudioClip& clip);
  /// False when there is no music.
  bool FadeOutMusicByTime(float time);
  /// Gives the seconds that the fade will take.
  float FadeOutMusicAndReturnTime();

  const AudioInstancePtr& currentMusic() const { return currentMusic_; }
  bool currentHasMusic() const { return currentMusic_ != nullptr; }

  // These give the source used; none for an empty clip or a missing target. Without a target the sound is flat.
  // `volume` is a factor on the channel's current volume, except for `PlayAudio`, which plays at exactly that.
  Ref<FmodAudioSource> PlaySound(const FmodAudioClip& clip, float volume = 1.0f, float fadeInStep = 0.0f,
                                 float fadeOutStep = 0.0f);
  Ref<FmodAudioSource> PlaySound(SoundTarget target, const FmodAudioClip& clip, float volume = 1.0f,
                                 float fadeInStep = 0.0f, float fadeOutStep = 0.0f);
  Ref<FmodAudioSource> PlayVoice(const FmodAudioClip& clip, float volume = 1.0f, float fadeInStep = 0.0f,
                                 float fadeOutStep = 0.0f);
  Ref<FmodAudioSource> PlayVoice(SoundTarget target, const FmodAudioClip& clip, float volume = 1.0f,
                                 float fadeInStep = 0.0f, float fadeOutStep = 0.0f);
  Ref<FmodAudioSource> PlayAudio(const FmodAudioClip& clip, FmodAudioType type, float volume, float fadeInStep = 0.0f,
                                 float fadeOutStep = 0.0f);
  Ref<FmodAudioSource> PlayAudio(SoundTarget target, const FmodAudioClip& clip, FmodAudioType type, float volume,
                                 float fadeInStep = 0.0f, float fadeOutStep = 0.0f);

  // These do nothing without a source, and need no manager.
  static void StopAudio(Ref<FmodAudioSource> source, std::string_view eventName, bool remove);
  static void StopAllSAudio(Ref<FmodAudioSource> source, bool remove);
  static void PauseAllAudio(Ref<FmodAudioSource> source, bool pause);

  /// Raises the instance from silence to its volume, or to where a fade-in that is already running was going.
  void StartFadeIn(AudioInstancePtr instance, float step);
  void StartFadeOut(AudioInstancePtr instance, float step, bool stop, float nextVolume);

  void Created() override;
  void Destroyed() override;

  float globalMusicVolume = 0.6f;
  float globalSoundVolume = 1.0f;
  float globalVoiceVolume = 1.0f;
  float globalUISoundVolume = 1.0f;
  float fadeVolumeStep = 0.005f;
  float musicFadeOutTimeWhenLoading = 0.5f;  ///< Seconds; for the scripts.
  float skillExtraAudioVolumeRate = 1.0f;    ///< Applied to a skill's extra sounds when the skill table is read.
  bool debug = false;

 private:
  struct FadeInInfo {
    AudioInstancePtr instance;
    float target = 0.0f;
    TaskHandle task{};
  };

  void ForceVolume(float volume, FmodAudioType type);
  float ResolveStep(float given, float own) const;
  FadeInInfo* FindFadeIn(const AudioInstancePtr& instance);
  void CancelFadeIn(const AudioInstancePtr& instance);
  void ForgetFadeIn(const AudioInstancePtr& instance);
  Task<> FadeIn(AudioInstancePtr instance, float step);
  Task<> FadeOut(AudioInstancePtr instance, float step, bool stop, float nextVolume);

  AudioInstancePtr currentMusic_;
  std::vector<FadeInInfo> fadeInInfos_;
};

}  // namespace quillmoor
