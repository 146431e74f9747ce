#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_component.hpp"
#include "engine/animation/clip_mixer.hpp"

namespace engine {

/// Plays named clips on its object and those below it. Combat is timed by it, so it runs whether or not anything is
/// drawn or even moved. Times advance once a frame, after every `Tick`.
/// Disabling the player freezes it; deactivating its object stops it. The states of a template can be read.
class ClipPlayer : public AnimatedComponent {
 public:
  static constexpr float kDefaultFadeTime = 0.3f;

  /// A clip under a name that is not its own.
  struct NamedClip {
    std::string name;
    AssetRef<AnimationClip> clip;
  };

  /// A state of that name that is there already takes the new clip and keeps everything else. An empty clip is ignored.
  void AddClip(Ref<AnimationClip> clip, std::string_view name);
  /// None when there is no state of that name.
  Ref<ClipState> GetState(std::string_view name) { return Mixer().Find(name); }
  Ref<AnimationClip> GetClip(std::string_view name);
  /// In the order in which they were added.
  std::vector<Ref<ClipState>> GetStates();

  Ref<AnimationClip> GetDefaultClip() const { return defaultClip_; }
  void SetDefaultClip(Ref<AnimationClip> clip) { defaultClip_ = clip; }

  /// Plays the default clip, adding it under its own name if no state has it. False when there is none.
  bool Play();
  /// Stops all others. A clip that is playing already goes on where it is. An unknown name warns and gives false.
  bool Play(std::string_view name) { return CrossFade(name, 0.0f); }
  /// Like `Play`, but the others fade out first. The state starts from its time, which may be set before or after.
  bool CrossFade(std::string_view name, float seconds = kDefaultFadeTime);
  /// Stops and rewinds. The object keeps its pose.
  void Stop() { Mixer().StopAll(); }
  void Stop(std::string_view name);

  bool IsPlaying() const { return mixer_.IsPlaying(); }
  bool IsPlaying(std::string_view name) const;

  void Enabled() override;
  void Disabled() override;

  bool playAutomatically = true;  ///< Plays the default clip whenever the object becomes active with nothing playing.
  ClipWrap wrapMode = ClipWrap::Default;  ///< For the clips and states that leave it open.

 private:
  ENGINE_DESCRIBED(ClipPlayer);

  void Animate(float deltaTime) override { mixer_.Advance(deltaTime, GetTransform(), wrapMode); }
  /// The states are made on first use, since templates get no hooks.
  ClipMixer& Mixer();
  ClipState* DefaultState();

  AssetRef<AnimationClip> defaultClip_;
  std::vector<AssetRef<AnimationClip>> clips_;
  std::vector<NamedClip> namedClips_;  ///< Takes the added clips too, so that a copy of the object has them.
  ClipMixer mixer_;
  bool statesMade_ = false;
  bool frozen_ = false;
};

}  // namespace engine
