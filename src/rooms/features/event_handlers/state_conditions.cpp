/*
 * Answers yes-or-no questions about the running game for the event handlers, from the loading
 * state and the stage clock to guild quests and monsters. Each condition registers its fields
 * through `ENGINE_TYPE` and answers in `Evaluate`. Those that need scene objects or the quest
 * table look them up once in `Created`, so their fields must be filled in before that; the others
 * read the live state at each call.
 */
#include "rooms/features/event_handlers/state_conditions.hpp"

#include <algorithm>

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/data_access.hpp"
#include "framework/game_status_manager.hpp"
#include "rooms/pickups/treasure_box.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor::EventHandler {
namespace {

// Skips null objects and those without a `T`, so the result can be shorter than the input and its
// indexes need not match. Three objects of which one lacks the component give two entries.
template <class T>
std::vector<Ref<T>> ComponentsOf(const std::vector<Ref<SceneObject>>& objects) {
  std::vector<Ref<T>> components;
  for (const Ref<SceneObject>& object : objects) {
    if (const Ref<T> component = object ? object->GetComponent<T>() : nullptr) components.push_back(component);
  }
  return components;
}

}  // namespace

ENGINE_TYPE(EnterSceneCondition, BaseCondition) {}

bool EnterSceneCondition::Evaluate() {
  // The manager is tested first, so the condition is simply false while there is none.
  return GameStatusManager::Instance && GameStatusManager::Instance->isEnteredScene;
}

ENGINE_TYPE(LoadingCompletedCondition, BaseCondition) {}

bool LoadingCompletedCondition::Evaluate() {
  return GameStatusManager::Instance && GameStatusManager::Instance->isLoadingCompleted;
}

ENGINE_TYPE(GuildQuestCondition, BaseCondition) { type.Field("guildQuestID", &GuildQuestCondition::guildQuestID); }

// Takes the answer once. Each early return leaves `hasGuildQuest_` false, and neither a hero who
// appears later nor a quest started later changes it.
void GuildQuestCondition::Created() {
  using namespace CommonExtern;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!hero || !hero->playerData.isValid()) return;
  const auto quests = TryGetValue<ScriptTable>(hero->playerData.luaData, "guildQuests");
  if (!quests || !*quests) return;

  hasGuildQuest_ = static_cast<bool>(ArrayFindIf(*quests, [this](const ScriptTable& quest) {
    // The table holds the state as a number that is matched by position in `QuestState`, so 1 is
    // `Started`. Reordering that enum would change which quests match.
    return GetInt(quest, "questID") == guildQuestID && QuestState(GetInt(quest, "questState")) == QuestState::Started;
  }));
}

ENGINE_TYPE(MonsterAllDeadCondition, BaseCondition) {
  type.Field("monsterSpawners", &MonsterAllDeadCondition::monsterSpawners);
}

void MonsterAllDeadCondition::Created() { spawners_ = ComponentsOf<MonsterSpawner>(monsterSpawners); }

bool MonsterAllDeadCondition::Evaluate() {
  // A spawner that is gone counts as dead. The test for an empty list is needed because `all_of`
  // is true when there is nothing to test.
  const auto isAllDead = [](const Ref<MonsterSpawner>& spawner) { return !spawner || spawner->IsAllDead(); };
  return !spawners_.empty() && std::ranges::all_of(spawners_, isAllDead);
}

ENGINE_TYPE(MonsterHPCondition, BaseCondition) {
  type.Field("monsterSpawner", &MonsterHPCondition::monsterSpawner)
      .Field("hpLessThan", &MonsterHPCondition::hpLessThan);
}

void MonsterHPCondition::Created() { UtilEx::GetComponentAndAssignOnce(monsterSpawner, spawner_); }

bool MonsterHPCondition::Evaluate() { return spawner_ && spawner_->IsAllBelowHP(hpLessThan); }

ENGINE_TYPE(StageTimeConditon, BaseCondition) {
  type.Field("minTimeInclusive", &StageTimeConditon::minTimeInclusive)
      .Field("maxTimeExclusive", &StageTimeConditon::maxTimeExclusive);
}

bool StageTimeConditon::Evaluate() {
  const float time = RoomStatic::status().stageTime;
  // With a range of 10 to 20 this holds at 10 and at 19.9 but not at 20. The test against zero
  // keeps a range that starts at 0 from holding before the clock runs.
  return time > 0.0f && time >= minTimeInclusive && time < maxTimeExclusive;
}

ENGINE_TYPE(TestCondition, BaseCondition) { type.Field("xx", &TestCondition::xx); }

ENGINE_TYPE(TreasureBoxOpenCondition, BaseCondition) {
  type.Field("treasureBoxes", &TreasureBoxOpenCondition::treasureBoxes)
      .Field("checkType", &TreasureBoxOpenCondition::checkType);
}

void TreasureBoxOpenCondition::Created() { boxes_ = ComponentsOf<TreasureBox>(treasureBoxes); }

}  // namespace quillmoor::EventHandler
