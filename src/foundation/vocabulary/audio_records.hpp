#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

class FmodAudioSource;
class ISoundPlayer;

/// The channel whose volume a sound follows.
enum class FmodAudioType { Sound, Music, Voice };
ENGINE_ENUM(FmodAudioType, Sound, Music, Voice)

/// Names an event of the sound banks, with or without its "event:/" prefix.
struct FmodAudioClip {
  bool IsValid() const { return !eventName.empty(); }

  std::string eventName;
};

/// A sound as designers describe it, with the source that it last played on. It plays through `SoundManager`.
struct BaseAudioInfo {
  virtual ~BaseAudioInfo() = default;

  bool IsValid() const { return audioClip.IsValid(); }

  /// Gives the source used, for the caller to keep in `audioSource`; none for a record without a clip.
  virtual Ref<FmodAudioSource> Play(Ref<SceneObject> owner) const;
  /// Always as a sound, never as a voice.
  Ref<FmodAudioSource> Play(ISoundPlayer& player) const;

  /// Stops this event on `audioSource`.
  void Stop() const;
  /// Pauses or resumes everything on `audioSource`, not only this record's sound.
  void Pause(bool paused) const;

  void Reset() {
    audioSource = nullptr;
    isPlaying = false;
  }

  FmodAudioClip audioClip;
  float audioVolume = 1.0f;  ///< Times the channel's volume.
  float fadeInStep = 0.0f;   ///< 0 for no fade.
  float fadeOutStep = 0.0f;
  bool is2D = false;  ///< Plays flat on the listener instead of at its owner.

  // Kept by whoever carries the record.
  Ref<FmodAudioSource> audioSource;
  bool isPlaying = false;
};

/// A sound of a character's state.
struct AudioInfo : BaseAudioInfo {
  using BaseAudioInfo::Play;
  Ref<FmodAudioSource> Play(Ref<SceneObject> owner) const override;

  int startFrame = 0;
  float startTime = 0.0f;  ///< Seconds; when above 0 it is used instead of startFrame.
  bool keepOnEnd = false;  ///< Outlives the state, provided that the state reached keepAfterFrame.
  int keepAfterFrame = 0;
  bool pauseOnGamePaused = false;
  bool isVoice = false;
};

/// A sound of a projectile's state.
struct ProjectileAudioInfo : BaseAudioInfo {
  float startTime = 0.0f;  ///< Seconds into the state.
  bool keepOnEnd = false;
};

/// A hero's own sounds, which replace those of the shared run, dodge and dead states as far as `mode` says.
struct PlayerAudioInfo {
  enum class OverrideMode { OverrideRunAudio = 1, OverrideDodgeAudio = 2, OverrideDeadAudio = 4 };

  OverrideMode mode = {};
  std::vector<AudioInfo> runAudioInfos;
  std::vector<AudioInfo> dodgeAudioInfos;
  std::vector<AudioInfo> deadAudioInfos;
};
ENGINE_ENUM(PlayerAudioInfo::OverrideMode, OverrideRunAudio, OverrideDodgeAudio, OverrideDeadAudio)
ENGINE_FLAGS(PlayerAudioInfo::OverrideMode)

}  // namespace quillmoor
