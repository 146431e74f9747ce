/*
 * Turns what happens to spawned monsters into yes-or-no answers for room behaviours. Handlers
 * announce their spawners, and the conditions then either listen to the monsters' events or
 * question the spawners when evaluated. The conditions on attacks and state changes share a latch:
 * a matching event sets it if cooldown and limit allow, and the next evaluation reads and clears
 * it. That evaluation also advances the cooldown, so time stands still for a condition that is not
 * being evaluated.
 */
#include "rooms/behaviours/monster_conditions.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/behaviours/spawner_watch.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {

ENGINE_TYPE(SpawnerCondition, RoomBehaviorCondition) {
  type.Field("spawnerHandlers", &SpawnerCondition::spawnerHandlers);
}

void SpawnerCondition::Created() {
  WatchSpawners(*this, spawnerHandlers, {this, &SpawnerCondition::OnImplementerCreated});
}

ENGINE_TYPE(CountedTriggerCondition, SpawnerCondition) {
  type.Field("maxTriggerTimes", &CountedTriggerCondition::maxTriggerTimes);
}

void CountedTriggerCondition::Clear() {
  triggered_ = false;
  triggeredTimes_ = 0;
  passedTime_ = 0.0f;
}

bool CountedTriggerCondition::Evaluate() {
  passedTime_ += Time::Delta();
  return std::exchange(triggered_, false);
}

// An event that comes too early, or while the latch is still set, is dropped and does not count
// towards the limit. With a cooldown of 1 and frames of 0.25 s, four evaluations must pass after
// one arm before the next succeeds.
void CountedTriggerCondition::Arm(float cooldown) {
  if (triggered_ || passedTime_ < cooldown) return;
  // Tested before the count is raised: with a limit of 2, arms pass at counts 0, 1 and 2, and the
  // next is refused at 3.
  if (maxTriggerTimes != 0 && triggeredTimes_ > maxTriggerTimes) return;
  triggered_ = true;
  ++triggeredTimes_;
  passedTime_ = 0.0f;
}

ENGINE_TYPE(RbcMonsterBattleState, CountedTriggerCondition) {
  type.Field("listenMode", &RbcMonsterBattleState::listenMode)
      .Field("coolTime", &RbcMonsterBattleState::coolTime)
      .Field("startWithCooldown", &RbcMonsterBattleState::startWithCooldown);
}

void RbcMonsterBattleState::Created() {
  CountedTriggerCondition::Created();
  if (startWithCooldown) passedTime_ = coolTime;
}

void RbcMonsterBattleState::OnImplementerCreated(MonsterSpawner& spawner) {
  WatchWave(*this, spawner, {this, &RbcMonsterBattleState::SetMonstersTrigger});
}

void RbcMonsterBattleState::SetMonstersTrigger(FightableCharacter& monster) {
  monsters_.emplace_back(&monster);
  // `OnMonsterDead` picks the event through `WatchedEvent` again to unsubscribe, so `listenMode`
  // must not change while monsters are watched.
  WatchedEvent(monster) += {this, &RbcMonsterBattleState::OnTriggered};
  monster.onDead += {this, &RbcMonsterBattleState::OnMonsterDead};
}

void RbcMonsterBattleState::OnMonsterDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender) {
  const auto watched = std::ranges::find(monsters_, defender);
  if (!defender || watched == monsters_.end()) return;
  WatchedEvent(*defender) -= {this, &RbcMonsterBattleState::OnTriggered};
  defender->onDead -= {this, &RbcMonsterBattleState::OnMonsterDead};
  monsters_.erase(watched);
}

Event<const FightContext&>& RbcMonsterBattleState::WatchedEvent(FightableCharacter& monster) const {
  return listenMode == ListenMode::ListenAttacking ? monster.onAttacking : monster.onAttacked;
}

ENGINE_TYPE(RbcMonsterStateChange, CountedTriggerCondition) {
  type.Field("stateName", &RbcMonsterStateChange::stateName)
      .Field("cooldown", &RbcMonsterStateChange::cooldown)
      .Field("startWithCooldown", &RbcMonsterStateChange::startWithCooldown);
}

void RbcMonsterStateChange::Created() {
  for (const Ref<RoomCommandHandler>& handler : spawnerHandlers) {
    if (!handler) Log::Error("[Command] null handler of RbcMonsterStateChange: {0}", GetName());
  }
  CountedTriggerCondition::Created();
  if (!startWithCooldown) passedTime_ = cooldown;
}

void RbcMonsterStateChange::OnImplementerCreated(MonsterSpawner& spawner) {
  WatchWave(*this, spawner, {this, &RbcMonsterStateChange::Watch});
}

void RbcMonsterStateChange::Watch(FightableCharacter& monster) {
  // Nothing unsubscribes this handler when the monster dies, so each call first asks whether the
  // character is still the one that was watched.
  monster.onNewState += Guarded(this, [this, watched = WatchedCharacter(monster)](const auto&... change) {
    if (watched.IsCurrent()) OnNewState(change...);
  });
}

void RbcMonsterStateChange::OnNewState(const std::string& newStateName, WeaponType weaponType, StateFlag type,
                                       const std::string& prevStateName) {
  if (newStateName == stateName) Arm(cooldown);
}

ENGINE_TYPE(RbcMonsterCount, SpawnerCondition) {
  type.Field("compareType", &RbcMonsterCount::compareType).Field("monsterCount", &RbcMonsterCount::monsterCount);
}

bool RbcMonsterCount::Evaluate() { return Compare(CountAliveMonsters(spawners_), compareType, monsterCount); }

ENGINE_TYPE(RbcMonsterDeath, SpawnerCondition) {
  type.Field("checkMode", &RbcMonsterDeath::checkMode).Field("deathCount", &RbcMonsterDeath::deathCount);
}

// Forgetting the spawners means that `AllDead` waits for new ones: with two handlers it stays
// false until two more spawners have been announced.
void RbcMonsterDeath::Clear() {
  spawners_.clear();
  currentDeathCount_ = 0;
}

bool RbcMonsterDeath::Evaluate() {
  if (checkMode == CheckMode::DeathCount) return currentDeathCount_ >= deathCount;
  return HasSpawnerForEachHandler() &&
         std::ranges::all_of(spawners_, [](const auto& spawner) { return !spawner || spawner->IsAllDead(); });
}

void RbcMonsterDeath::OnImplementerCreated(MonsterSpawner& spawner) {
  // Only the death event matters in this mode, so the spawner is not kept. `checkMode` must
  // therefore be settled before the first spawner arrives.
  if (checkMode == CheckMode::DeathCount) {
    spawner.onMonsterDead += {this, &RbcMonsterDeath::OnMonsterDead};
  } else {
    SpawnerCondition::OnImplementerCreated(spawner);
  }
}

ENGINE_TYPE(RbcMonsterHP, RoomBehaviorCondition) {
  type.Field("spawnerHandler", &RbcMonsterHP::spawnerHandler).Field("hpLessThan", &RbcMonsterHP::hpLessThan);
}

void RbcMonsterHP::Created() {
  if (!spawnerHandler) return;
  // Each new implementer replaces the one before. Until the first arrives `spawner_` is null and
  // the condition is false.
  spawnerHandler->onImplementerCreated +=
      Guarded(this, [this](Ref<IRoomCommandImplementer> implementer) { spawner_ = Cast<MonsterSpawner>(implementer); });
}

bool RbcMonsterHP::Evaluate() { return spawner_ && spawner_->IsAllBelowHP(hpLessThan); }

ENGINE_TYPE(RbcMonsterReach, SpawnerCondition) {
  type.Field("checkType", &RbcMonsterReach::checkType).Field("activeRadius", &RbcMonsterReach::activeRadius);
}

void RbcMonsterReach::Created() {
  SpawnerCondition::Created();
  // Squared once to spare a root per monster; a radius of 5 gives 25. Later changes to
  // `activeRadius` are not picked up.
  sqrActiveRadius_ = activeRadius * activeRadius;
}

// The spawners stay, so the living of earlier waves still count for `AllAlive`.
void RbcMonsterReach::Clear() {
  monsters_.clear();
  totalMonstersCount_ = 0;
  totalReachedCount_ = 0;
}

bool RbcMonsterReach::Evaluate() {
  // The evaluation that removes the last monster still reaches the checks below. With three
  // spawned and two reached, the third makes 3 >= 3 true, and the next call stops here.
  if (monsters_.empty()) return false;

  const Vector3 centre = GetTransform().GetPosition();
  // Erasing is what makes a monster count once. `IsCurrent` comes first because the position may
  // be read only from a character that is still the watched one.
  const auto reachedCount = std::erase_if(monsters_, [&](const WatchedCharacter& monster) {
    return monster.IsCurrent() &&
           (monster.character->GetTransform().GetPosition() - centre).SqrMagnitude() <= sqrActiveRadius_;
  });
  totalReachedCount_ += static_cast<int>(reachedCount);

  // Without `count > 0`, `AllAlive` would hold with nobody alive, as 0 >= 0. With five spawned,
  // three alive and three reached, `AllAlive` holds but `AllSpawned` does not.
  const auto haveReached = [this](int count) { return count > 0 && totalReachedCount_ >= count; };
  switch (checkType) {
    case CheckType::AllSpawned: return haveReached(totalMonstersCount_);
    case CheckType::AllAlive: return haveReached(GetTotalAliveCount());
    case CheckType::Any: return haveReached(1);
  }
  return false;
}

int RbcMonsterReach::GetTotalAliveCount() const { return CountAliveMonsters(spawners_); }

void RbcMonsterReach::OnImplementerCreated(MonsterSpawner& spawner) {
  SpawnerCondition::OnImplementerCreated(spawner);
  WatchWave(*this, spawner, {this, &RbcMonsterReach::Watch});
}

void RbcMonsterReach::Watch(FightableCharacter& monster) {
  monsters_.emplace_back(monster);
  ++totalMonstersCount_;
}

}  // namespace quillmoor
