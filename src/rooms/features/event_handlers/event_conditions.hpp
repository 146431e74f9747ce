#pragma once

#include <memory>

#include "engine/core/types/enum.hpp"
#include "foundation/settings/game_consts.hpp"
#include "rooms/features/event_handlers/event_handler.hpp"

namespace quillmoor {
class FightableCharacter;
class MonsterSpawner;
struct MonsterSpawnInfo;
}  // namespace quillmoor

/// The conditions that wait for an event. Each holds for good once it has heard its event, unless it says otherwise.
namespace quillmoor::EventHandler {

/// Listens from its creation to its destruction.
class ListeningCondition : public BaseCondition {
 public:
  void Destroyed() override { stopListening_(); }

 protected:
  bool Evaluate() override { return triggered_; }

  template <class Self, class... Args>
  void Listen(const char* event, void (Self::*listener)(Args...));

  bool triggered_ = false;

 private:
  Event<> stopListening_;
};

class BattleEndCondition : public ListeningCondition {
 public:
  void Created() override;

  GameConsts::BattleResultType battleResult = {};

 private:
  void OnBattleEnd(double result);
};

class CustomizedCameraOverCondition : public ListeningCondition {
 public:
  void Created() override;

 private:
  void OnCameraOver() { triggered_ = true; }
};

class DialogueFinishCondition : public ListeningCondition {
 public:
  void Created() override;

  std::string dialogueID;

 private:
  void Init() override { triggered_ = false; }
  void OnFinishDialogue(const std::string& id) { triggered_ |= id == dialogueID; }
};

class TipFinishCondition : public ListeningCondition {
 public:
  void Created() override;

  std::string tipID;

 private:
  void Init() override { triggered_ = false; }
  void OnFinishTip(const std::string& id, bool blocked) { triggered_ |= id == tipID; }
};

class StageEventConditon : public ListeningCondition {
 public:
  void Created() override;

  std::string eventID;

 private:
  void Init() override { triggered_ = false; }
  void OnStageEvent(const std::string& id) { triggered_ |= id == eventID; }
};

/// Holds from exactly that death of the spawner's until its actions have run.
class MonsterDeadCondition : public ListeningCondition {
 public:
  void Created() override;

  Ref<SceneObject> monsterSpawner;
  int deadMonsterCount = 1;

 private:
  void AfterActionExcuted() override { triggered_ = false; }
  void OnMonsterDead(Ref<MonsterSpawner> spawner, Ref<FightableCharacter> attacker,
                     std::shared_ptr<MonsterSpawnInfo> spawnInfo);

  Ref<MonsterSpawner> spawner_;
};

enum class TriggerFlag { Enter, Exit };
ENGINE_ENUM(TriggerFlag, Enter, Exit)

/// Holds once for each frame in which a hero has entered, or left, the `EventTrigger` with that id.
class TriggerCondition : public ListeningCondition {
 public:
  void Created() override;

  int triggerID = 0;
  TriggerFlag triggerFlag = TriggerFlag::Enter;

 private:
  bool Evaluate() override;
  void OnEnter(int id) { enterTrigger_ |= id == triggerID; }
  void OnExit(int id) { exitTrigger_ |= id == triggerID; }

  bool enterTrigger_ = false;
  bool exitTrigger_ = false;
};

class ViewSwitchCondition : public ListeningCondition {
 public:
  void Created() override;

  bool loadView = true;
  bool unloadView = false;

 private:
  void OnViewLoaded(const std::string& viewType) { triggered_ |= loadView; }
  void OnClearView(const Value& view) { triggered_ |= unloadView; }
};

}  // namespace quillmoor::EventHandler
