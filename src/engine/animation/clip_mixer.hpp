#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/clip_state.hpp"
#include "engine/animation/pose.hpp"

namespace engine {

/// Named clip states that fade into one another: the clockwork of a clip player, and of each layer of an animator.
class ClipMixer {
 public:
  /// A state of that name that is there already takes the new clip, and plays on.
  ClipState& Add(std::string_view name, Ref<AnimationClip> clip);
  ClipState* Find(std::string_view name) const;
  std::span<const std::unique_ptr<ClipState>> States() const { return states_; }
  bool IsPlaying() const { return !playing_.empty(); }

  /// Plays the state from its present time, while all others fade out and then stop.
  void FadeTo(ClipState& state, float seconds, Transform& root);
  /// Rewinds. The object keeps its pose.
  void Stop(ClipState& state);
  void StopAll();

  /// Moves the playing states on, poses the object and sends it their events.
  void Advance(float deltaTime, Transform& root, ClipWrap defaultWrap);

 private:
  /// Gives false when the state has come to its end.
  bool AdvanceState(ClipState& state, float deltaTime, Transform& root, ClipWrap wrap);
  void Bind(ClipState& state, Transform& root);
  void QueueEvents(const AnimationClip& clip, ClipWrap wrap, float from, float to);
  void SendEvents(SceneObject& object);

  struct DueEvent {
    Ref<const AnimationClip> clip;
    std::size_t index;
  };

  std::vector<std::unique_ptr<ClipState>> states_;
  std::vector<ClipState*> playing_;
  std::vector<DueEvent> dueEvents_;
  Pose pose_;
  float heldWeight_ = 0.0f;  ///< The share of the pose that was there when the fade began.
  float heldFadeRate_ = 0.0f;
};

}  // namespace engine
