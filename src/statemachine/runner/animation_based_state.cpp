/*
 * Ties a state to the clock of one animation clip. Entry finds the clip and resets the counters;
 * after that `PreAction` turns clip time into a frame number, `DoAction` plays effects and sounds
 * for that frame, and `PostAction` keeps it as the previous frame. That order matters, because
 * `IsFrameJustMatched` compares the two numbers while the actions run. Leaving, pausing or
 * destroying the state stops what it started, through the same overridable lists that playing
 * uses.
 */
#include "statemachine/runner/animation_based_state.hpp"

#include <limits>

#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/state_component.hpp"

namespace quillmoor {

ENGINE_TYPE(AnimationBasedState, GameObjectBaseState) {
  type.Field("stateFXs", &AnimationBasedState::stateFXs)
      .Field("audioInfos", &AnimationBasedState::audioInfos)
      .Field("extraAudioInfos", &AnimationBasedState::extraAudioInfos)
      .Field("customizedCamera", &AnimationBasedState::customizedCamera)
      .Field("maxAnimLoopTimes", &AnimationBasedState::maxAnimLoopTimes)
      .Field("allowLoop", &AnimationBasedState::allowLoop)
      .Field("loopBeginFrame", &AnimationBasedState::loopBeginFrame)
      .Field("loopEndFrame", &AnimationBasedState::loopEndFrame)
      .Field("maxLoopTimes", &AnimationBasedState::maxLoopTimes)
      .Field("modeOnReachMax", &AnimationBasedState::modeOnReachMax);
}

ENGINE_TYPE(BlankState, AnimationBasedState) {}

void AnimationBasedState::Init(AIBehaviors& fsm, const InitParam* param) {
  GameObjectBaseState::Init(fsm, param);
  // Cleared first, so an entry that finds no player or clip cannot run on the clip of the entry
  // before; `PreAction` returns false while this is empty.
  animState_ = nullptr;
  if (!animation_) animation_ = fsm.GetComponentInChildren<ClipPlayer>();
  if (!animation_) {
    return Log::Error("No animation component is found for [{0}] of game object [{1}]", GetType().name, fsm.GetName());
  }
  SetAnimationState(fsm, GetInitAnimState());

  // The frame where the last entry stopped has to be saved before the reset, since
  // `CountStateLoop` tests it against the loop range. That call follows the resets because it may
  // move `curAnimFrame_` to `loopBeginFrame`.
  lastStateAnimFrame_ = std::exchange(curAnimFrame_, 0);
  animFrameDiff_ = 0;
  // Below 0, so that frame 0 counts as just reached in the first update.
  prevAnimFrame_ = -1;
  curAnimTime_ = 0.0f;
  prevAnimTime_ = -1.0f;
  isAnimPlaying_ = true;
  if (allowLoop) CountStateLoop(fsm);
  PlayCustomizedCamera();
}

// The record is kept even when its clip is missing, so `FindPlayState` can still find the clip
// later. The clip, its rate and its length are set together or not at all.
void AnimationBasedState::SetAnimationState(AIBehaviors& fsm, Ref<AIAnimationState> state) {
  aiAnimState_ = state;
  if (!state)
    return Log::Error("No animation state is found for [{0}] of game object [{1}]", GetType().name, fsm.GetName());

  if (const Ref<ClipState> clip = FindPlayState()) {
    animState_ = clip;
    animStateName_ = state->name;
    animFrameRate_ = clip->GetFrameRate();
    totalAnimTime_ = clip->GetLength();
  } else if (logOnMissAnim()) {
    Log::Error("Cannot find the animation [{0}] when running in the state [{1}] of the game object [{2}]", state->name,
               name, fsm.GetName());
  }
}

void AnimationBasedState::CountStateLoop(const AIBehaviors& fsm) {
  int lastTimes = -1;
  if (fsm.previousState() == this && IsInLastInLoopRange(lastStateAnimFrame_)) {
    lastTimes = stateLoopedTimes_;
    curAnimFrame_ = loopBeginFrame;
    // With `maxLoopTimes` at 2, repeated loops count 1, 2, 2, 2 under `StayMax` and 1, 2, 0, 1
    // under `Repeat`.
    if (++stateLoopedTimes_ > maxLoopTimes)
      stateLoopedTimes_ = modeOnReachMax == MaxLoopTimesMode::StayMax ? maxLoopTimes : 0;
  } else {
    stateLoopedTimes_ = 0;
  }
  onNewStateLoop(lastTimes);
}

// Plays the record chosen at entry instead of picking again as the base class does; a second pick
// could play a different clip from the one that times the state.
void AnimationBasedState::PlayRandomAnimation(AIBehaviors& fsm) {
  if (!aiAnimState_ || !animState_) return;
  fsm.PlayAnimation(aiAnimState_);
  // Runs after the play request, to move the clip to the loop's start: frame 12 at 30 frames a
  // second sets its time to 0.4 s.
  if (allowLoop && stateLoopedTimes_ > 0) SetAnimationFrame(curAnimFrame_);
}

bool AnimationBasedState::PreAction(AIBehaviors& fsm) {
  if (!GameObjectBaseState::PreAction(fsm) || !animation_ || !animState_) return false;
  // Tests the flag from the previous update, before it is refreshed. The update that notices the
  // stop therefore still acts, with the time set to the full length, and effects on the last
  // frames get their turn.
  if (finishOnAnimStop() && !isAnimPlaying_) return false;

  isAnimPlaying_ = animation_->IsPlaying(animStateName_);
  curAnimTime_ = isAnimPlaying_ ? animState_->time : totalAnimTime_;
  curAnimFrame_ = Math::FloorToInt(curAnimTime_ * animFrameRate_);
  // With a limit of 2 and a clip of 0.5 s, this turns false once the clip time reaches 1 s.
  return !(maxAnimLoopTimes > 0.0f && curAnimTime_ / totalAnimTime_ >= maxAnimLoopTimes);
}

void AnimationBasedState::DoAction(AIBehaviors& fsm) {
  GameObjectBaseState::DoAction(fsm);
  if (stateFxsEnabled_) PlayFXs(fsm);
  PlayAudios(fsm);
}

void AnimationBasedState::PostAction(AIBehaviors& fsm) {
  GameObjectBaseState::PostAction(fsm);
  prevAnimTime_ = curAnimTime_;
  // Needs the old `prevAnimFrame_`, so it comes before the overwrite. The -1 of a new entry is
  // read as 0: a first update that lands on frame 3 has passed 3 frames, not 4.
  animFrameDiff_ = curAnimFrame_ - std::max(prevAnimFrame_, 0);
  prevAnimFrame_ = curAnimFrame_;
}

void AnimationBasedState::OnStateFinished(AIBehaviors& fsm) {
  GameObjectBaseState::OnStateFinished(fsm);
  StopCustomizedCamera();
}

void AnimationBasedState::StateEnded(AIBehaviors& fsm) {
  // A change of state can come before the state finishes, so the camera is stopped here as well as
  // in `OnStateFinished`.
  StopCustomizedCamera();
  StopFXs(curAnimFrame_);
  StopAudios(curAnimFrame_);
  GameObjectBaseState::StateEnded(fsm);
}

void AnimationBasedState::Destroyed() {
  customCamera_.Discard();
  // No frame number in the records can lie beyond the largest int.
  StopFXs(std::numeric_limits<int>::max());
  StopAudios(std::numeric_limits<int>::max());
  customizedCamera = nullptr;
}

// `prevAnimFrame_` stays, so after a jump from 5 to 20 the frames 6 to 20 count as just reached
// until the next update.
void AnimationBasedState::SetAnimationFrame(int frame) {
  if (!animState_) return;
  curAnimFrame_ = frame;
  animState_->time = static_cast<float>(frame) / animFrameRate_;
}

void AnimationBasedState::Pause() {
  GameObjectBaseState::Pause();
  if (animation_) animation_->SetEnabled(false);
  StopFXs(curAnimFrame_);
  StopAudios(curAnimFrame_);
}

void AnimationBasedState::Resume() {
  GameObjectBaseState::Resume();
  if (animation_) animation_->SetEnabled(true);
}

void AnimationBasedState::PauseAnim(int frames) {
  const Ref<ClipState> clip = FindPlayState();
  // A clip that already stands still is left alone; a second pause would otherwise save 0 and lose
  // the speed to restore.
  if (!clip || clip->speed == 0.0f) return;
  speedOnPause_ = clip->speed;
  clip->speed = 0.0f;
}

void AnimationBasedState::ResumeAnim() {
  if (const Ref<ClipState> clip = FindPlayState(); clip && speedOnPause_ != 0.0f) clip->speed = speedOnPause_;
}

Ref<ClipState> AnimationBasedState::FindPlayState() const {
  return animation_ && aiAnimState_ ? animation_->GetState(aiAnimState_->name) : nullptr;
}

void AnimationBasedState::OnGamePaused(bool paused) {
  for (AudioInfo& sound : GetActualAudioInfos()) {
    if (sound.pauseOnGamePaused) StateComponent::PauseAudio(sound, paused);
  }
}

void AnimationBasedState::ResetExtraAudioInfos(std::span<const AudioInfo> sounds) {
  // An empty list passes this test too, and the assignment then empties the sounds.
  if (std::ranges::all_of(sounds, &AudioInfo::IsValid)) {
    extraAudioInfos.assign(sounds.begin(), sounds.end());
  } else {
    extraAudioInfos.clear();
  }
}

void AnimationBasedState::PlayFXs(AIBehaviors& fsm) {
  StateComponent::PlayFX(fsm.GetObject(), curAnimFrame_, stateTime_, stateFXs);
}

void AnimationBasedState::StopFXs(int curFrame) { StateComponent::StopFX(stateFXs, curFrame); }

void AnimationBasedState::PlayAudios(AIBehaviors& fsm) {
  StateComponent::PlayAudio(fsm.GetObject(), curAnimFrame_, stateTime_, GetActualAudioInfos());
  StateComponent::PlayAudio(fsm.GetObject(), curAnimFrame_, stateTime_, extraAudioInfos);
}

// Has to cover the same two lists as `PlayAudios`; a subclass that swaps the main one through
// `GetActualAudioInfos` changes both methods together.
void AnimationBasedState::StopAudios(int curFrame) {
  StateComponent::StopAudio(GetActualAudioInfos(), curFrame);
  StateComponent::StopAudio(extraAudioInfos, curFrame);
}

void AnimationBasedState::PlayCustomizedCamera() { customCamera_.Play(customizedCamera); }

void AnimationBasedState::StopCustomizedCamera() { customCamera_.Stop(); }

}  // namespace quillmoor
