/*
 * Tests what is near a machine's object or its character: the distance to chosen targets, or the
 * number of characters that a filter finds. ThrottledTrigger owns the evaluation and keeps the
 * last result, while the derived triggers supply only Test. A change in the room can therefore go
 * unnoticed for some evaluations. Arming drops the kept result, so that the first evaluation
 * afterwards searches anew.
 */
#include "statemachine/triggers/surroundings_triggers.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "rooms/features/move_line.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/support/compare.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

namespace {

constexpr int kEvaluationsPerTest = 10;

bool AreEnough(std::int64_t found, AroundTriggerMode mode, std::int64_t targetCount) {
  // Finding nobody fails in both modes. In `All` mode with a target count of 3, finding 2 fails
  // and finding 3 passes; a count of 0 sets no quota, so one character will do.
  return found > 0 && (mode != AroundTriggerMode::All || targetCount == 0 || found == targetCount);
}

}  // namespace

ENGINE_TYPE(ThrottledTrigger, BaseTrigger) {}

ENGINE_TYPE(DistanceToTargetTrigger, ThrottledTrigger) {
  using Self = DistanceToTargetTrigger;
  type.Field("targetType", &Self::targetType)
      .Field("compareMode", &Self::compareMode)
      .Field("checkMode", &Self::checkMode)
      .Field("distance", &Self::distance)
      .Field("maxDistance", &Self::maxDistance)
      .Field("moveLineID", &Self::moveLineID);
}

ENGINE_TYPE(CharacterAroundTrigger, ThrottledTrigger) {
  type.Field("filter", &CharacterAroundTrigger::filter).Field("triggerMode", &CharacterAroundTrigger::triggerMode);
}

ENGINE_TYPE(CharacterAroundHPTrigger, ThrottledTrigger) {
  type.Field("hpFilter", &CharacterAroundHPTrigger::hpFilter)
      .Field("triggerMode", &CharacterAroundHPTrigger::triggerMode);
}

void ThrottledTrigger::Init(AIBehaviors& fsm) {
  FindOnce(character_, fsm);
  result_ = false;
  intervalTimes_ = 0;
}

bool ThrottledTrigger::Evaluate(AIBehaviors& fsm) {
  // Arming leaves the counter at 0, so the first evaluation brings it to -1 and runs the test. It
  // is then set to 10, the next nine evaluations return the kept result, and the tenth after the
  // test brings it to 0 and tests again.
  if (--intervalTimes_ > 0) return result_;
  intervalTimes_ = kEvaluationsPerTest;
  return result_ = Test(fsm);
}

bool DistanceToTargetTrigger::Test(AIBehaviors& fsm) {
  const Vector3 position = fsm.GetTransform().GetPosition();
  // The birth position and the end of a move line are single points, so they are settled before
  // any list is built, and `checkMode` does not choose among them.
  if (targetType == TargetType::BornPos) return character_ && Matches(position, character_->initialPosition());
  if (targetType == TargetType::MoveLineEndPoint) {
    const Ref<Transform> end = MoveLineEnd();
    return end ? Matches(position, end->GetPosition()) : checkMode == CheckMode::All;
  }

  ScratchList<Ref<FightableCharacter>> targets;
  CollectCharacters(targets);
  const auto matches = [&](Ref<FightableCharacter> target) {
    // The null check also covers a search for the closest character that comes back with nothing.
    return target && Matches(position, target->GetTransform().GetPosition());
  };
  switch (checkMode) {
    case CheckMode::Closest:
      return matches(UtilEx::FindCharacter(targets, position, Math::kInfinity, CharacterFindMode::Closest));
    case CheckMode::Any: return std::ranges::any_of(targets, matches);
    // For an empty list `all_of` is true and `any_of` is false, which gives `All` its pass without
    // targets.
    case CheckMode::All: return std::ranges::all_of(targets, matches);
  }
  return false;
}

void DistanceToTargetTrigger::CollectCharacters(std::vector<Ref<FightableCharacter>>& targets) const {
  // Real players come from the room, so this type works without a character. The others start from
  // the character and leave the list empty when it is absent.
  if (targetType == TargetType::RealPlayer) {
    const auto& players = RoomStatic::GetRealPlayers();
    return targets.assign(players.begin(), players.end());
  }
  if (!character_) return;
  if (targetType == TargetType::Opponent) FactionManager::GetOpponents(character_, targets);
  if (targetType == TargetType::Friend) FactionManager::GetFriends(character_, targets);
  if (targetType == TargetType::Owner && character_->GetOwner()) targets.push_back(character_->GetOwner());
}

Ref<Transform> DistanceToTargetTrigger::MoveLineEnd() const {
  const Ref<MoveLine> line = RoomStatic::GetMoveLine(moveLineID);
  const MoveLine::WaypointPtr end = line ? line->GetEndPoint(true) : nullptr;
  return end ? end->transform : nullptr;
}

// Compares squares, which spares the square root and keeps the order. With 3 and 5 as limits and a
// target 4 away, 9 <= 16 <= 25 holds. The sign of a limit is lost, so -3 acts as 3.
bool DistanceToTargetTrigger::Matches(Vector3 from, Vector3 to) const {
  const float actual = (to - from).SqrMagnitude();
  const float sqrDistance = distance * distance;
  const float sqrMaxDistance = maxDistance * maxDistance;
  if (compareMode == CompareMode::BetweenInclusive) return sqrDistance <= actual && actual <= sqrMaxDistance;
  if (compareMode == CompareMode::BetweenExclusive) return sqrDistance < actual && actual < sqrMaxDistance;
  return CompareByMode(actual, compareMode, sqrDistance);
}

bool CharacterAroundTrigger::Test(AIBehaviors& fsm) {
  const auto* targets = character_ ? filter.DoFilter(character_->GetTransform()) : nullptr;
  return targets && AreEnough(std::ssize(*targets), triggerMode, filter.targetCount);
}

bool CharacterAroundHPTrigger::Test(AIBehaviors& fsm) {
  if (!character_) return false;
  // The filter searches around the character, not around the machine's object, from which
  // DistanceToTargetTrigger measures.
  const auto targets = hpFilter.DoFilter(character_->GetTransform());
  return targets && AreEnough(std::ssize(*targets), triggerMode, hpFilter.targetCount);
}

}  // namespace quillmoor
