#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"

namespace engine {

/// The playback of one clip on one object. Hold it by `Ref`: it lasts as long as its player.
class ClipState : public Tracked {
 public:
  const std::string& GetName() const { return name_; }
  Ref<AnimationClip> GetClip() const { return clip_; }
  /// 0 once the clip has been destroyed, like the frame rate.
  float GetLength() const { return clip_ ? clip_->length : 0.0f; }
  float GetFrameRate() const { return clip_ ? clip_->frameRate : 0.0f; }
  /// The time in lengths of the clip.
  float GetNormalizedTime() const { return GetLength() > 0.0f ? time / GetLength() : 0.0f; }

  /// True also while it fades out, and at speed 0.
  bool IsPlaying() const { return playing_; }
  /// Its share of the pose, from 0 to 1.
  float GetWeight() const { return weight_; }

  float time = 0.0f;  ///< Seconds into the clip. It keeps growing past the length unless the clip plays once.
  float speed = 1.0f;
  ClipWrap wrapMode = ClipWrap::Default;

 private:
  friend class ClipMixer;

  std::string name_;
  AssetRef<AnimationClip> clip_;
  std::vector<int> slots_;  ///< For each track, its place in the pose; -1 when its target is missing.
  float weight_ = 0.0f;
  float fadeRate_ = 0.0f;  ///< Weight in a second; negative while fading out.
  bool playing_ = false;
};

}  // namespace engine
