#pragma once

#include "foundation/vocabulary/effect_records.hpp"
#include "rooms/cameras/custom_camera.hpp"
#include "statemachine/runner/game_object_base_state.hpp"

namespace engine {
class ClipPlayer;
class ClipState;
}  // namespace engine

namespace quillmoor {

/// A state that is timed by one animation clip. It counts the clip's frames, plays effects and sounds at them, and
/// finishes one frame after the clip has stopped.
class AnimationBasedState : public GameObjectBaseState {
 public:
  enum class MaxLoopTimesMode { StayMax, Repeat };

  /// True in the one update that reaches `frame`, however many frames it skips. Frame 0 is reached at entry.
  bool IsFrameJustMatched(int frame) const { return curAnimFrame_ >= frame && prevAnimFrame_ < frame; }
  int GetCurrentAnimationFrame() const { return curAnimFrame_; }
  /// The frames that the last update passed.
  int GetAnimationFrameDiff() const { return animFrameDiff_; }
  void SetAnimationFrame(int frame);

  /// Seconds of clip time, which keeps growing for a clip that wraps.
  float curAnimTime() const { return curAnimTime_; }
  float totalAnimTime() const { return totalAnimTime_; }
  float animFrameRate() const { return animFrameRate_; }
  int stateLoopedTimes() const { return stateLoopedTimes_; }

  /// The clip plays at one plus this times its speed.
  virtual float GetAnimationSpeedEnhancement() { return 0.0f; }

  void Pause() override;
  void Resume() override;
  /// Hit-stop. The character counts the frames and calls `ResumeAnim`.
  virtual void PauseAnim(int frames);
  void ResumeAnim();
  void OnGamePaused(bool paused);

  void SetStateFxsEnabled(bool enabled) { stateFxsEnabled_ = enabled; }
  /// Takes all of the sounds, or none when one of them has no clip.
  void ResetExtraAudioInfos(std::span<const AudioInfo> sounds);

  /// Leaves the main camera, the GUI and the AI locks as they are, even while the camera rig is shown.
  void Destroyed() override;

  std::vector<StateFX> stateFXs;
  std::vector<AudioInfo> audioInfos;
  std::vector<AudioInfo> extraAudioInfos;  ///< Supplied by the owner at entry.
  AssetRef<SceneObject> customizedCamera;  ///< A camera rig that takes the view over while the state runs.
  float maxAnimLoopTimes = 0.0f;           ///< When above 0, the state finishes after this many lengths of its clip.

  /// A state that is entered from itself inside the loop range counts a loop and resumes at `loopBeginFrame`.
  bool allowLoop = false;
  int loopBeginFrame = 0;
  int loopEndFrame = 0;
  int maxLoopTimes = 0;
  MaxLoopTimesMode modeOnReachMax = MaxLoopTimesMode::StayMax;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void PlayRandomAnimation(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void PostAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

  virtual bool finishOnAnimStop() { return true; }
  virtual bool logOnMissAnim() { return true; }
  virtual Ref<AIAnimationState> GetInitAnimState() { return PickAnimationState(); }
  virtual bool IsInLastInLoopRange(int lastFrame) { return loopBeginFrame <= lastFrame && lastFrame <= loopEndFrame; }
  /// At every entry of a state that allows loops; `lastTimes` is -1 when the entry is not a loop.
  virtual void onNewStateLoop(int lastTimes) {}

  virtual void PlayFXs(AIBehaviors& fsm);
  virtual void StopFXs(int curFrame);
  virtual void PlayAudios(AIBehaviors& fsm);
  virtual void StopAudios(int curFrame);
  virtual std::span<AudioInfo> GetActualAudioInfos() { return audioInfos; }

  void SetAnimationState(AIBehaviors& fsm, Ref<AIAnimationState> state);
  void PlayCustomizedCamera();
  void StopCustomizedCamera();

  Ref<ClipPlayer> animation_;
  Ref<AIAnimationState> aiAnimState_;
  Ref<ClipState> animState_;  ///< Empty when the clip is missing; the state then finishes in its first frame.
  std::string animStateName_;
  int lastStateAnimFrame_ = 0;  ///< Where the previous entry ended.
  int curAnimFrame_ = 0;
  int prevAnimFrame_ = -1;
  float curAnimTime_ = 0.0f;
  float prevAnimTime_ = -1.0f;
  float totalAnimTime_ = 0.0f;
  float animFrameRate_ = 0.0f;
  bool isAnimPlaying_ = false;
  int animFrameDiff_ = 0;
  int stateLoopedTimes_ = 0;
  bool stateFxsEnabled_ = true;

 private:
  void CountStateLoop(const AIBehaviors& fsm);
  /// The play state that the record names now, which the clip player may have gained since entry.
  Ref<ClipState> FindPlayState() const;

  float speedOnPause_ = 0.0f;
  CustomCamera customCamera_;
};
ENGINE_ENUM(AnimationBasedState::MaxLoopTimesMode, StayMax, Repeat)

/// Plays its clip, effects and sounds, and adds nothing.
class BlankState : public AnimationBasedState {};

}  // namespace quillmoor
