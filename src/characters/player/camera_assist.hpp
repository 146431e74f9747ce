#pragma once

#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Player;

/// Keeps the battle camera helpful to the self player: picks its framing by how near the opponents are, yaws it while
/// the hero runs sideways, and turns it towards a locked or lone opponent.
class CameraAssist {
 public:
  /// It is a part of its hero.
  explicit CameraAssist(Player& hero) : hero_(hero) {}

  /// Once a frame.
  void Update();

  /// The hero has done something that ends, or puts off, the idle framing.
  void MarkAction();
  void ForgetAction() { hasAnyCameraRelatedAction_ = false; }

  /// The hero has tried to run `deltaMove` from `lastPos`. The more it was blocked, the less the camera turns.
  void AssistRotateOnRun(Vector3 lastPos, Vector3 deltaMove) const;
  /// True when the camera has taken to turning towards an opponent.
  bool AssistRotateOnRunWithOppo(bool isDodging);

 private:
  void DetectCameraMode();
  void RelaxCamera();
  /// Whether there is just one opponent, as of some time ago: a change counts only once it has lasted.
  bool CheckAssRotByOpponent(int totalCount);

  Player& hero_;
  float nextCameraModeDetectRemainTime_ = 0.0f;
  bool hasAnyCameraRelatedAction_ = false;
  float lastCameraNormalModeTime_ = 0.0f;

  bool isAssRotByOpponent_ = false;
  bool isPendingAssRotByOppo_ = false;  ///< The flag above is about to flip.
  float pendingAssRotRemainTime_ = 0.0f;
};

}  // namespace quillmoor
