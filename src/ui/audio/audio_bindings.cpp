/*
 * Makes the audio classes callable from scripts. A conversion turns script values into a
 * SoundTarget, and `Or` turns a nil clip into an empty one before any call reaches the C++ side.
 * The blocks further down register fields and functions under the names that scripts use. Where
 * one name has several forms, small wrappers fix which C++ overload each form calls.
 */
#include <optional>

#include "engine/script/binding.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/audio/ui_play_sound.hpp"
#include "ui/audio/ui_sound.hpp"

namespace engine {

/// A script names a sound's target by a source, an object or a sound player.
template <>
struct ScriptType<quillmoor::SoundTarget> {
  // Grades how well a value suits as a target. Nil and dead objects are accepted, but only as a
  // loose fit, so they rank below a live source, object or player. Anything else is refused, which
  // keeps the aimed forms of a function apart from those that begin with a clip.
  static ScriptFit Fit(const Value& value) {
    if (value.IsNone() || value.IsDead()) return ScriptFit::Loose;
    const bool suits = value.Is<quillmoor::FmodAudioSource>() || value.Is<SceneObject>() || PlayerIn(value);
    return suits ? ScriptFit::Close : ScriptFit::None;
  }

  // Must accept whatever Fit accepts. What is neither an object nor a player is read as a source
  // reference, and a nil takes that last way too.
  static quillmoor::SoundTarget From(const Value& value) {
    if (SceneObject* object = value.GetIf<SceneObject>()) return *object;
    if (quillmoor::ISoundPlayer* player = PlayerIn(value)) return *player;
    return value.As<Ref<quillmoor::FmodAudioSource>>();
  }

  // Goes through Object because a player is known by its interface and not by one class. Null
  // means that the value is no player.
  static quillmoor::ISoundPlayer* PlayerIn(const Value& value) {
    return Cast<quillmoor::ISoundPlayer>(value.GetIf<Object>());
  }
};

}  // namespace engine

namespace quillmoor {
namespace {

/// A script may pass nil for a clip. That plays nothing, as an empty clip does, rather than failing the script.
using ScriptClip = std::optional<FmodAudioClip>;
using Type = FmodAudioType;

const FmodAudioClip& Or(const ScriptClip& clip) {
  // Static because the function returns a reference, which must stay good after the call. When a
  // clip is given, the reference points into the caller's argument and lasts only as long as that.
  static const FmodAudioClip none;
  return clip ? *clip : none;
}

using FlatPlay = Ref<FmodAudioSource> (SoundManager::*)(const FmodAudioClip&, float, float, float);
using AimedPlay = Ref<FmodAudioSource> (SoundManager::*)(SoundTarget, const FmodAudioClip&, float, float, float);

// PlaySound and PlayVoice are overloaded. The type of the template parameter picks the overload
// without a target, so one wrapper serves both functions.
template <FlatPlay Play>
Ref<FmodAudioSource> PlayFlat(SoundManager& self, const ScriptClip& clip, float volume, float fadeInStep,
                              float fadeOutStep) {
  return (self.*Play)(Or(clip), volume, fadeInStep, fadeOutStep);
}

// The counterpart for the overloads that take a target. It hands the target on as it came, even
// when a script passed nil.
template <AimedPlay Play>
Ref<FmodAudioSource> PlayAt(SoundManager& self, SoundTarget target, const ScriptClip& clip, float volume,
                            float fadeInStep, float fadeOutStep) {
  return (self.*Play)(target, Or(clip), volume, fadeInStep, fadeOutStep);
}

}  // namespace

SCRIPT_ENUM(FmodAudioType);

SCRIPT_CLASS(FmodAudioClip) {
  type.Constructor<FmodAudioClip>()
      .Constructor([](std::string eventName) { return FmodAudioClip{std::move(eventName)}; })
      .Field("eventName", &FmodAudioClip::eventName)
      .Function("IsValid", &FmodAudioClip::IsValid);
}

SCRIPT_CLASS(FmodAudioSource) {
  type.Function("StopInstance", &FmodAudioSource::StopInstance)
      .Function("StopAllInstance", &FmodAudioSource::StopAllInstance)
      .Function("PauseAllInstance", &FmodAudioSource::PauseAllInstance);
}

SCRIPT_CLASS(SoundManager) {
  // Scripts can read `Instance` but not replace it, since the C++ code reaches the manager through
  // that same static.
  type.DescribedFields()
      .ReadOnlyField("Instance", &SoundManager::Instance)
      .Field("enableFmod", &SoundManager::enableFmod)
      .Field("ignoreAudio", &SoundManager::ignoreAudio)
      .Constant("fadeDelay", SoundManager::fadeDelay)
      .Property("currentHasMusic", &SoundManager::currentHasMusic);

  type.Function("OnApplyMusic", &SoundManager::OnApplyMusic)
      .Function("OnApplySound", &SoundManager::OnApplySound)
      .Function("OnApplyVoice", &SoundManager::OnApplyVoice)
      .Function("ForceMusicVolume", &SoundManager::ForceMusicVolume)
      .Function("ForceSoundVolume", &SoundManager::ForceSoundVolume)
      .Function("ForceVoiceVolume", &SoundManager::ForceVoiceVolume)
      .Function("ForceUISoundVolume", &SoundManager::ForceUISoundVolume)
      .Function("RestoreMusicVolume", &SoundManager::RestoreMusicVolume)
      .Function("RestoreSoundVolume", &SoundManager::RestoreSoundVolume)
      .Function("RestoreVoiceVolume", &SoundManager::RestoreVoiceVolume)
      .Function("RestoreUISoundVolume", &SoundManager::RestoreUISoundVolume);

  // The trailing numbers stand in for volume, fadeInStep and fadeOutStep when a script leaves them
  // out: PlayMusic(clip) runs as PlayMusic(clip, 1, 0, 0), at full volume and without fades. The
  // form with an object has no such defaults, so a script must give all its arguments.
  type.Function(
          "PlayMusic",
          [](SoundManager& self, const ScriptClip& clip, float volume, float fadeInStep, float fadeOutStep) {
            self.PlayMusic(Or(clip), volume, fadeInStep, fadeOutStep);
          },
          1.0f, 0.0f, 0.0f)
      .Function("PlayMusic",
                [](SoundManager& self, Ref<SceneObject> object, const ScriptClip& clip, float volume, float fadeInStep,
                   float fadeOutStep) { self.PlayMusic(object, Or(clip), volume, fadeInStep, fadeOutStep); })
      .Function("FadeInMusic", &SoundManager::FadeInMusic)
      .Function("FadeOutMusic", Overload<float>(&SoundManager::FadeOutMusic))
      .Function("FadeOutMusic", [](SoundManager& self, const ScriptClip& clip) { self.FadeOutMusic(Or(clip)); })
      .Function("FadeOutMusicByTime", &SoundManager::FadeOutMusicByTime)
      .Function("FadeOutMusicAndReturnTime", &SoundManager::FadeOutMusicAndReturnTime);

  // Here too only the forms without a target have defaults. PlayAudio has none in either form,
  // because the caller also chooses the channel through `type`.
  type.Function("PlaySound", &PlayFlat<&SoundManager::PlaySound>, 1.0f, 0.0f, 0.0f)
      .Function("PlaySound", &PlayAt<&SoundManager::PlaySound>)
      .Function("PlayVoice", &PlayFlat<&SoundManager::PlayVoice>, 1.0f, 0.0f, 0.0f)
      .Function("PlayVoice", &PlayAt<&SoundManager::PlayVoice>)
      .Function("PlayAudio",
                [](SoundManager& self, const ScriptClip& clip, Type type, float volume, float fadeInStep,
                   float fadeOutStep) { return self.PlayAudio(Or(clip), type, volume, fadeInStep, fadeOutStep); })
      .Function("PlayAudio", [](SoundManager& self, SoundTarget target, const ScriptClip& clip, Type type, float volume,
                                float fadeInStep, float fadeOutStep) {
        return self.PlayAudio(target, Or(clip), type, volume, fadeInStep, fadeOutStep);
      });

  // The scripts call these on the instance.
  using Source = Ref<FmodAudioSource>;
  // In C++ these three are static, so each wrapper takes the manager only to fit a call on the
  // instance and leaves it unused.
  type.Function("StopAudio", [](SoundManager&, Source source, std::string_view eventName,
                                bool remove) { SoundManager::StopAudio(source, eventName, remove); })
      .Function("StopAllSAudio",
                [](SoundManager&, Source source, bool remove) { SoundManager::StopAllSAudio(source, remove); })
      .Function("PauseAllAudio",
                [](SoundManager&, Source source, bool pause) { SoundManager::PauseAllAudio(source, pause); });
}

SCRIPT_TABLE(WidgetTools) {
  // The last argument is a pitch and not a fade step, and both defaults are 1, so PlaySound(clip)
  // sounds unchanged.
  type.Function(
      "PlaySound",
      [](const ScriptClip& clip, float volume, float pitch) { return PlayUISound(Or(clip), volume, pitch); }, 1.0f,
      1.0f);
}

SCRIPT_CLASS(UIPlaySound) {
  type.DescribedFields().Function("Play", &UIPlaySound::Play).Function("Stop", &UIPlaySound::Stop);
}

SCRIPT_ENUM(UIPlaySound::Trigger);

}  // namespace quillmoor
