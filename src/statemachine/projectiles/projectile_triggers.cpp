/*
 * Answers the questions on which a projectile's state machine can switch: whether its owner or
 * target is gone, whether the owner was switched out, and how the owner stands to the local
 * player. These triggers share a controller looked up at arming, and answer false without it. Most
 * read the current state when evaluated, but the switch-out trigger remembers a message until it
 * is armed again. The last trigger compares a character's subordinate count instead.
 */
#include "statemachine/projectiles/projectile_triggers.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(ProjectileBaseTrigger, BaseTrigger) {}

void ProjectileBaseTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  if (FindOnce(controller_, fsm)) return;
  // `typeid(*this)` yields the concrete trigger's name, not that of this base.
  Log::Info("{0} is needed for {1} of game object [{2}]", TypeName(typeid(ProjectileController)),
            TypeName(typeid(*this)), fsm.GetName());
}

ENGINE_TYPE(ProjectileOwnerDeadTrigger, ProjectileBaseTrigger) {}

bool ProjectileOwnerDeadTrigger::Evaluate(AIBehaviors& fsm) {
  return controller_ && !UtilEx::IsValid(controller_->owner);
}

ENGINE_TYPE(ProjectileTargetDeadTrigger, ProjectileBaseTrigger) {}

bool ProjectileTargetDeadTrigger::Evaluate(AIBehaviors& fsm) {
  return controller_ && !UtilEx::IsValid(controller_->target);
}

ENGINE_TYPE(ProjectileOwnerSwitchDownTrigger, ProjectileBaseTrigger) {}

void ProjectileOwnerSwitchDownTrigger::Created() {
  ProjectileBaseTrigger::Created();
  // Listens from creation to destruction, not just while armed, so messages can also arrive before
  // the first Init.
  Messenger::AddListener(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, this,
                         &ProjectileOwnerSwitchDownTrigger::OnSelfPlayerSwitched);
}

void ProjectileOwnerSwitchDownTrigger::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, this,
                            &ProjectileOwnerSwitchDownTrigger::OnSelfPlayerSwitched);
}

void ProjectileOwnerSwitchDownTrigger::Init(AIBehaviors& fsm) {
  ProjectileBaseTrigger::Init(fsm);
  // Forgets any switch seen before this arming.
  triggered_ = false;
}

void ProjectileOwnerSwitchDownTrigger::OnSelfPlayerSwitched(Ref<Player> enteringOne, Ref<Player> leavingOne) {
  // Stays set until the next Init, so the switch is not missed if it falls between two
  // evaluations.
  if (controller_ && leavingOne == controller_->owner) triggered_ = true;
}

ENGINE_TYPE(ProjectileOwnedByTrigger, ProjectileBaseTrigger) {
  type.Field("ownedByTargets", &ProjectileOwnedByTrigger::ownedByTargets);
}

bool ProjectileOwnedByTrigger::Evaluate(AIBehaviors& fsm) {
  const Ref<FightableCharacter> owner = controller_ ? controller_->owner : nullptr;
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (!owner || !self) return false;

  // Tests one bit of the mask. A value of 3 wants the local player (1) and friends (2) but not
  // opponents, as 3 & 4 is 0; a value of 0 wants nobody.
  const auto wants = [this](OwnedByTarget target) { return (ownedByTargets & target) == target; };
  return (wants(OwnedByTarget::LocalPlayer) && owner == self) ||
         (wants(OwnedByTarget::LocalPlayerFriend) && FactionManager::IsFriendlyFaction(*self, *owner)) ||
         (wants(OwnedByTarget::LocalPlayerOpponent) && FactionManager::IsAgainstFaction(*self, *owner));
}

ENGINE_TYPE(PuppetCountTrigger, CharacterBaseTrigger) {
  type.Field("mode", &PuppetCountTrigger::mode).Field("expectedCount", &PuppetCountTrigger::expectedCount);
}

bool PuppetCountTrigger::Evaluate(AIBehaviors& fsm) {
  if (!character_) return false;
  const int count = character_->GetSubordinateCount();
  switch (mode) {
    case Mode::Equals: return count == expectedCount;
    case Mode::LessThanOrEquals: return count <= expectedCount;
    case Mode::GreaterThanOrEquals: return count >= expectedCount;
  }
  // Reached only with a mode outside the three named values; the trigger then does not hold.
  return false;
}

}  // namespace quillmoor
