#pragma once

#include "characters/combat/attack_info.hpp"
#include "statemachine/projectiles/attack_spawns.hpp"

namespace quillmoor {

/// Frames from the start up to, but without, the end. An end of 0 or less is the end of the animation.
struct OpenFrameRange {
  bool Contains(int frame) const { return frame >= startFrame && (endFrame <= 0 || frame < endFrame); }

  int startFrame = 0;
  int endFrame = 0;
};

/// The frames of an attack during which the player can steer the hero.
struct FreeMove : OpenFrameRange {
  float moveSpeed = 0.0f;
  bool faceToMoveDir = true;
};

/// The frames of an attack during which the character keeps facing its locked target.
struct FaceTargetInfo : OpenFrameRange {
  bool enabled = false;
};

/// The darkened scene and the portrait that announce a great skill.
struct SkillShowInfo {
  bool enabled = false;
  bool keepOnEnd = false;
  int startFrame = 0;
  float shadeDuration = 0.0f;  ///< Seconds.
  float potraitDelay = 0.0f;
};

struct AssistSkillShowInfo {
  bool enabled = false;
  bool keepOnEnd = false;
  int startFrame = 0;
  float potraitDelay = 0.0f;  ///< Seconds.
};

/// What one loop of a looping attack state has on top of the state's own.
struct StateLoopInfo {
  int stateLoopedTimes = 0;  ///< The loop that it belongs to; the first pass is 0.
  std::vector<StateFX> stateFXs;
  std::vector<AudioInfo> audioInfos;
  std::vector<AttackInfo> attackInfos;
  std::vector<BatchProjectileInfo> batchProjectiles;
};

}  // namespace quillmoor
