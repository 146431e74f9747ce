/*
 * Decides whether characters stand within a radius of the condition's own object. Both conditions
 * gather candidates by a trigger type, drop the missing and invalid ones, and compare squared
 * distances. One asks whether any or all of them are inside. The other keeps a list of those
 * counted, announces changes of its size on request, and compares that size with a wanted number;
 * for opponents it first waits until their waves have finished spawning.
 */
#include "rooms/behaviours/radius_conditions.hpp"

#include <algorithm>

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor {
namespace {

void GatherValid(RbcRadius::TriggerType who, FactionManager::Characters& characters) {
  using enum RbcRadius::TriggerType;
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  // Replaces the list's content, so callers pass in an empty list to get the same result for each
  // type.
  const auto take = [&](const auto& list) { characters.assign(list.begin(), list.end()); };
  switch (who) {
    case RealPlayers: take(RoomStatic::GetRealPlayers()); break;
    case Self: characters.push_back(self); break;
    case Friends: FactionManager::GetFriends(self, characters, false); break;
    case SelfAndFriends: FactionManager::GetFriends(self, characters, true); break;
    case Opponents: FactionManager::GetOpponents(self, characters); break;
    case Any: take(RoomStatic::GetFightableCharacters()); break;
  }
  // Also removes the null that `Self` adds when there is no local player. Callers rely on this and
  // dereference the results unchecked.
  std::erase_if(characters, [](const auto& character) { return !character || !character->IsValid(); });
}

bool IsWithin(const Component& character, const Component& centre, float sqrRadius) {
  // A character exactly on the border is inside.
  return (character.GetTransform().GetPosition() - centre.GetTransform().GetPosition()).SqrMagnitude() <= sqrRadius;
}

}  // namespace

ENGINE_TYPE(RbcRadius, RoomBehaviorCondition) {
  type.Field("triggerType", &RbcRadius::triggerType)
      .Field("triggerMode", &RbcRadius::triggerMode)
      .Field("activeRadius", &RbcRadius::activeRadius);
}

bool RbcRadius::Evaluate() {
  ScratchList<Ref<FightableCharacter>> validCharacters;
  GatherValid(triggerType, validCharacters);
  const auto isInside = [this](const auto& character) { return IsWithin(*character, *this, sqrActiveRadius_); };
  switch (triggerMode) {
    case TriggerMode::Any: return std::ranges::any_of(validCharacters, isInside);
    // `all_of` is true for an empty list, so without the first test the condition would hold with
    // nobody there.
    case TriggerMode::All: return !validCharacters.empty() && std::ranges::all_of(validCharacters, isInside);
  }
  return false;
}

ENGINE_TYPE(RbcRadiusCount, SpawnerCondition) {
  type.Field("triggerType", &RbcRadiusCount::triggerType)
      .Field("calculateType", &RbcRadiusCount::calculateType)
      .Field("compareType", &RbcRadiusCount::compareType)
      .Field("activeRadius", &RbcRadiusCount::activeRadius)
      .Field("triggerCount", &RbcRadiusCount::triggerCount)
      .Field("requireAllSpawnerCreated", &RbcRadiusCount::requireAllSpawnerCreated)
      .Field("broadcastCountChangeEvent", &RbcRadiusCount::broadcastCountChangeEvent)
      .Field("eventLoc", &RbcRadiusCount::eventLoc);
}

void RbcRadiusCount::Created() {
  SpawnerCondition::Created();
  sqrActiveRadius_ = activeRadius * activeRadius;
}

void RbcRadiusCount::Clear() {
  spawners_.clear();
  lastTriggeredCount_ = 0;
}

bool RbcRadiusCount::Evaluate() {
  if (!SetTargets()) return false;
  if (triggerType == TriggerType::Opponents && !AreWavesComplete()) return false;

  // `RealTime` counts who is inside now; otherwise whoever has been inside stays counted. If A
  // enters and leaves, and then B enters, the counts are 1 and 1 in real time, but 1 and 2
  // otherwise.
  if (calculateType == CalculateType::RealTime) triggeredTargets_.clear();
  for (const Ref<FightableCharacter>& target : targets_) {
    // Keeps a target that stays inside from being counted again at each evaluation.
    const bool isCounted = std::ranges::count(triggeredTargets_, WatchedCharacter(*target)) > 0;
    if (!isCounted && IsWithin(*target, *this, sqrActiveRadius_)) triggeredTargets_.emplace_back(*target);
  }
  return CheckResult();
}

bool RbcRadiusCount::SetTargets() {
  using Who = RbcRadius::TriggerType;
  targets_.clear();
  switch (triggerType) {
    case TriggerType::Opponents: GatherValid(Who::Opponents, targets_); return true;
    case TriggerType::RealPlayers: GatherValid(Who::RealPlayers, targets_); return true;
    case TriggerType::Friends: GatherValid(Who::Friends, targets_); return true;
    case TriggerType::Any: GatherValid(Who::Any, targets_); return true;
    case TriggerType::Puppet:
      GatherValid(Who::Opponents, targets_);
      // Puppets are picked from the opponents, but `Evaluate` does not make this type wait for
      // complete waves.
      std::erase_if(targets_, [](const auto& opponent) { return !Cast<Puppet>(opponent); });
      return true;
  }
  return false;
}

bool RbcRadiusCount::AreWavesComplete() const {
  if (requireAllSpawnerCreated && !HasSpawnerForEachHandler()) return false;
  // A spawner that no longer exists passes as complete, since it would otherwise block the
  // condition for good. With no spawners at all this is true as well.
  return std::ranges::all_of(spawners_, [](const auto& spawner) { return !spawner || spawner->IsSpawnCompleted(); });
}

bool RbcRadiusCount::CheckResult() {
  const int count = static_cast<int>(triggeredTargets_.size());
  // Sent before the comparison, so listeners also hear of the count that fulfils the condition.
  // Counts of 0, 2, 2 and 3 give two broadcasts, for 2 and for 3.
  if (broadcastCountChangeEvent && count != lastTriggeredCount_) {
    Messenger::Broadcast(MessengerEvents::ON_RBC_RADIUS_COUNT_CHANGE, eventLoc, count, triggerCount);
    lastTriggeredCount_ = count;
  }
  if (!Compare(count, compareType, triggerCount)) return false;
  // Success uses the counted targets up, so the next one has to be gathered from nothing.
  triggeredTargets_.clear();
  return true;
}

}  // namespace quillmoor
