#pragma once

#include "engine/core/types/enum.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"

namespace quillmoor {

class Player;
class ProjectileController;

/// A trigger about the projectile of its machine. Without one it says so at every arming, and never holds.
class ProjectileBaseTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;

  Ref<ProjectileController> controller_;
};

/// Dead, inactive or gone.
class ProjectileOwnerDeadTrigger : public ProjectileBaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Also holds for a projectile that never had a target.
class ProjectileTargetDeadTrigger : public ProjectileBaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// The owner has been switched out for another hero since the trigger was armed.
class ProjectileOwnerSwitchDownTrigger : public ProjectileBaseTrigger {
 public:
  void Created() override;
  void Destroyed() override;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override { return triggered_; }

 private:
  void OnSelfPlayerSwitched(Ref<Player> enteringOne, Ref<Player> leavingOne);

  bool triggered_ = false;
};

/// By what the owner is to the local hero, so that a projectile can look different on each client.
class ProjectileOwnedByTrigger : public ProjectileBaseTrigger {
 public:
  enum class OwnedByTarget { LocalPlayer = 1, LocalPlayerFriend = 2, LocalPlayerOpponent = 4 };

  OwnedByTarget ownedByTargets = {};

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};
ENGINE_ENUM(ProjectileOwnedByTrigger::OwnedByTarget, LocalPlayer, LocalPlayerFriend, LocalPlayerOpponent)
ENGINE_FLAGS(ProjectileOwnedByTrigger::OwnedByTarget)

/// By the number of the character's subordinates.
class PuppetCountTrigger : public CharacterBaseTrigger {
 public:
  enum class Mode { Equals, LessThanOrEquals, GreaterThanOrEquals };

  Mode mode = Mode::Equals;
  int expectedCount = 0;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};
ENGINE_ENUM(PuppetCountTrigger::Mode, Equals, LessThanOrEquals, GreaterThanOrEquals)

}  // namespace quillmoor
