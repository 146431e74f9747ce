#pragma once

#include <string>

#include "foundation/vocabulary/combat/targeting.hpp"
#include "rooms/behaviours/room_behavior.hpp"

/// Behaviours that move the stage on: waves, its end, its objects and characters, and events for the scripts.
namespace quillmoor {

class MonsterSpawner;
class Player;
class RoomCommandHandler;

/// Runs the command handler below it, and ends when that has finished.
class RoomCommandBehavoir : public RoomBehaviorRepeatable {
 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;
};

class RoomFinishBehavoir : public RoomBehavior {
 public:
  enum class Type { Success, Fail };

  Type finishType = Type::Success;

 protected:
  void OnActivatedInternal() override;
};
ENGINE_ENUM(RoomFinishBehavoir::Type, Success, Fail)

/// Has the scripts make a hero that fights along until it dies or the behaviour ends.
class RoomRobotBehavior : public RoomBehavior {
 public:
  Ref<Player> robot() const;

  int localRobotID = 0;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  void OnRobotCreated(Ref<SceneObject> object);

  Ref<Player> robot_;
};

/// Hides and freezes groups of characters, or brings them back. Ending reverts nothing.
class RoomEnableCharacterBehavior : public RoomBehaviorRepeatable {
 public:
  enum class Mode { Enable, Disable };

  void Created() override;

  Mode mode = Mode::Enable;
  std::vector<Ref<RoomCommandHandler>> monsterSpawnerHandlers;
  std::vector<Ref<RoomRobotBehavior>> robotSpawners;
  bool includeSelfPlayer = false;

 protected:
  void OnActivatedInternal() override;

 private:
  std::vector<Ref<MonsterSpawner>> monsterSpawners_;
};
ENGINE_ENUM(RoomEnableCharacterBehavior::Mode, Enable, Disable)

class RoomEnableObjectBehavior : public RoomBehaviorRepeatable {
 public:
  enum class Mode { Enable, Disable };

  Mode mode = Mode::Enable;
  bool resetOnEnd = false;
  std::vector<Ref<SceneObject>> objects;

 protected:
  void OnActivatedInternal() override { SetObjectsActive(mode == Mode::Enable); }
  void OnFinishedInternal() override;

 private:
  void SetObjectsActive(bool active) const;
};
ENGINE_ENUM(RoomEnableObjectBehavior::Mode, Enable, Disable)

/// Works the first gate on its object or below.
class RoomGateBehavoir : public RoomBehaviorRepeatable {
 public:
  enum class GateAction { Open, Close };

  GateAction gateAction = GateAction::Open;
  bool revertOnFinish = false;

 protected:
  void OnActivatedInternal() override { SetGateOpen(gateAction == GateAction::Open); }
  void OnFinishedInternal() override;

 private:
  void SetGateOpen(bool open) const;
};
ENGINE_ENUM(RoomGateBehavoir::GateAction, Open, Close)

/// Starts the first transfer platform on its object or below, and ends when that has carried its load.
class RoomTransferBehaviour : public RoomBehaviorRepeatable {
 public:
  bool triggerAll = true;

 protected:
  void OnActivatedInternal() override;
};

/// Sets whether running heroes face their opponents.
class RoomLookAtTargetBehavoir : public RoomBehavior {
 public:
  LockAtTargetType lookAtTargetOnRunning = LockAtTargetType::IgnoreTarget;
  bool resetOnEnd = false;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  int lastValue_ = 0;
};

class RoomTriggerStageEventBehavoir : public RoomBehavior {
 public:
  std::string eventID;

 protected:
  void OnActivatedInternal() override;
};

class RoomTutorialEventBehavior : public RoomBehavior {
 public:
  std::string eventID;

 protected:
  void OnActivatedInternal() override;
};

}  // namespace quillmoor
