#pragma once

#include "engine/core/types/enum.hpp"
#include "rooms/features/event_handlers/event_handler.hpp"

namespace quillmoor {
class MonsterSpawner;
class TreasureBox;
}  // namespace quillmoor

/// The conditions that look at the game as it is. Those that name objects take their components on creation.
namespace quillmoor::EventHandler {

class EnterSceneCondition : public BaseCondition {
  bool Evaluate() override;
};

class LoadingCompletedCondition : public BaseCondition {
  bool Evaluate() override;
};

enum class QuestState { NotStarted, Started, Completed };

/// The local hero had started that guild quest when the condition was created.
class GuildQuestCondition : public BaseCondition {
 public:
  void Created() override;

  int guildQuestID = 0;

 private:
  bool Evaluate() override { return hasGuildQuest_; }

  bool hasGuildQuest_ = false;
};

/// Never holds without a spawner.
class MonsterAllDeadCondition : public BaseCondition {
 public:
  void Created() override;

  std::vector<Ref<SceneObject>> monsterSpawners;

 private:
  bool Evaluate() override;

  std::vector<Ref<MonsterSpawner>> spawners_;
};

/// The whole wave has come, and none of it lives with this share of its HP or more.
class MonsterHPCondition : public BaseCondition {
 public:
  void Created() override;

  Ref<SceneObject> monsterSpawner;
  float hpLessThan = 0.0f;

 private:
  bool Evaluate() override;

  Ref<MonsterSpawner> spawner_;
};

/// In seconds of the stage's clock, once that runs.
class StageTimeConditon : public BaseCondition {
 public:
  float minTimeInclusive = 0.0f;
  float maxTimeExclusive = 0.0f;

 private:
  bool Evaluate() override;
};

/// Never holds.
class TestCondition : public BaseCondition {
 public:
  int xx = 0;

 private:
  bool Evaluate() override { return false; }
};

/// Does not look at the lids: `AllOpened` holds as soon as there is a box, and `AnyOpened` never does.
class TreasureBoxOpenCondition : public BaseCondition {
 public:
  enum class CheckType { AnyOpened, AllOpened };

  void Created() override;

  std::vector<Ref<SceneObject>> treasureBoxes;
  CheckType checkType = CheckType::AnyOpened;

 private:
  bool Evaluate() override { return !boxes_.empty() && checkType == CheckType::AllOpened; }

  std::vector<Ref<TreasureBox>> boxes_;
};
ENGINE_ENUM(TreasureBoxOpenCondition::CheckType, AnyOpened, AllOpened)

}  // namespace quillmoor::EventHandler
