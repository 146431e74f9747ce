#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class FightableCharacter;

/// The reflexes of a hero that the AI drives. It notices one nearby attacker at a time, takes a few frames to react,
/// and then offers that attacker to the skill choice for a few frames more.
class DodgeWatcher {
 public:
  void SetRange(float range) { sqrDodgeDetectionRange_ = range * range; }

  /// `attacker` has started an attack.
  void Notice(const FightableCharacter& hero, Ref<FightableCharacter> attacker);
  /// Once a frame.
  void Update();
  /// At the start of each of the hero's attack states. A dodge picks its direction and uses the attacker up.
  void OnPreAttack(const FightableCharacter& hero);
  void Clear() { targetToDodge_ = pendingTargetToDodge_ = nullptr; }

  Ref<FightableCharacter> targetToDodge() const { return targetToDodge_; }
  bool isDodging() const { return isDodging_; }
  Vector3 dodgeDir() const { return dodgeDir_; }

 private:
  float sqrDodgeDetectionRange_ = 0.0f;
  Ref<FightableCharacter> pendingTargetToDodge_;
  Ref<FightableCharacter> targetToDodge_;
  int dodgeResponseFrame_ = 0;
  int dodgeTargetAvailableFrame_ = 0;
  bool isDodging_ = false;
  Vector3 dodgeDir_;
};

}  // namespace quillmoor
