/*
 * Gives the behaviours their effect on the stage through the activation and finish hooks of the
 * base class. Some hand `EndCallback` to the thing they start and stay activated until it reports
 * back, some end themselves at once, and the rest stay activated until something else ends them.
 * Where an effect is undone, that happens in the finish hook, so it makes no difference who asked
 * for the end. Spawners and robots are found at run time, so the character behaviour works on
 * those known when it activates.
 */
#include "rooms/behaviours/stage_behaviors.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/behaviours/spawner_watch.hpp"
#include "rooms/features/gate.hpp"
#include "rooms/features/transfer_platform.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomCommandBehavoir, RoomBehaviorRepeatable) {}

void RoomCommandBehavoir::OnActivatedInternal() {
  const auto handler = GetComponentInChildren<RoomCommandHandler>();
  if (!handler) {
    // Without a handler nothing would ever report completion, so the run ends here. For a
    // repeatable behaviour it still counts as one.
    End();
    return;
  }
  handler->Reactivate();
  // Assigned, not added, so that repeated runs leave one callback on the handler and not one for
  // each run.
  handler->onFinished = EndCallback();
}

void RoomCommandBehavoir::OnFinishedInternal() {
  // Reached on every end, including the one that the handler itself has reported.
  if (const auto handler = GetComponentInChildren<RoomCommandHandler>()) handler->Stop();
}

ENGINE_TYPE(RoomFinishBehavoir, RoomBehavior) { type.Field("finishType", &RoomFinishBehavoir::finishType); }

void RoomFinishBehavoir::OnActivatedInternal() {
  if (finishType == Type::Success) {
    RoomStatic::Finish();
  } else {
    RoomStatic::Fail();
  }
  // This end falls inside the activation hook, so `actionsOnFinished` run before
  // `actionsOnActivated`.
  End();
}

ENGINE_TYPE(RoomRobotBehavior, RoomBehavior) { type.Field("localRobotID", &RoomRobotBehavior::localRobotID); }

Ref<Player> RoomRobotBehavior::robot() const { return robot_; }

void RoomRobotBehavior::OnActivatedInternal() {
  if (LuaFunctionHelper::CreateLocalRobot) {
    LuaFunctionHelper::CreateLocalRobot(localRobotID, {this, &RoomRobotBehavior::OnRobotCreated});
  } else {
    End();
  }
}

void RoomRobotBehavior::OnRobotCreated(Ref<SceneObject> object) {
  // The robot takes over this object's place, rotation and scale, so the behaviour's own transform
  // is its spawn point.
  if (object) CommonExtern::CopyFrom(object->GetTransform(), GetTransform(), /*ignoreScale=*/false);
  const auto player = object ? object->GetComponentInChildren<Player>() : nullptr;
  if (!player) {
    End();
    return;
  }
  // Added, not assigned, because others may listen for the same hero's death.
  player->onDeadStateEnd += EndCallback();
  robot_ = player;
}

void RoomRobotBehavior::OnFinishedInternal() {
  // A robot that has died is not removed here. Its death is also what ends the behaviour through
  // the callback.
  if (!robot_ || robot_->isDead) return;
  // The room lets go of the character first, while its object still exists.
  RoomStatic::RemoveCharacter(robot_);
  Destroy(robot_->GetObject());
}

ENGINE_TYPE(RoomEnableCharacterBehavior, RoomBehaviorRepeatable) {
  type.Field("mode", &RoomEnableCharacterBehavior::mode)
      .Field("monsterSpawnerHandlers", &RoomEnableCharacterBehavior::monsterSpawnerHandlers)
      .Field("robotSpawners", &RoomEnableCharacterBehavior::robotSpawners)
      .Field("includeSelfPlayer", &RoomEnableCharacterBehavior::includeSelfPlayer);
}

void RoomEnableCharacterBehavior::Created() {
  // The base collects the conditions. Without this call the list would stay empty and the
  // behaviour would never be polled.
  RoomBehaviorRepeatable::Created();
  // The list only grows, over all the waves. Spawners that are gone are skipped when the monsters
  // are gathered.
  WatchSpawners(*this, monsterSpawnerHandlers,
                [this](MonsterSpawner& spawner) { monsterSpawners_.emplace_back(&spawner); });
}

void RoomEnableCharacterBehavior::OnActivatedInternal() {
  // A snapshot: monsters that appear after this activation keep their state until the next run.
  auto characters = AliveMonsters(monsterSpawners_);
  for (const Ref<RoomRobotBehavior>& robotSpawner : robotSpawners) {
    // Null for a robot that has not been created yet. The loop below filters it out, as it does a
    // missing hero.
    if (robotSpawner) characters.push_back(robotSpawner->robot());
  }
  if (includeSelfPlayer) characters.push_back(RoomStatic::GetSelfPlayer());

  const bool enable = mode == Mode::Enable;
  for (const Ref<FightableCharacter>& character : characters) {
    if (!character) continue;
    // The lock runs opposite to the other two: disabling locks the AI and switches rendering and
    // collision off.
    character->LockCharacterAI(!enable);
    character->EnableRender(enable);
    character->EnableCollider(enable);
  }
}

ENGINE_TYPE(RoomEnableObjectBehavior, RoomBehaviorRepeatable) {
  type.Field("mode", &RoomEnableObjectBehavior::mode)
      .Field("resetOnEnd", &RoomEnableObjectBehavior::resetOnEnd)
      .Field("objects", &RoomEnableObjectBehavior::objects);
}

void RoomEnableObjectBehavior::OnFinishedInternal() {
  // Sets the opposite of the mode and not the earlier state, so an object that was active before
  // an `Enable` run is inactive after it.
  if (resetOnEnd) SetObjectsActive(mode != Mode::Enable);
}

void RoomEnableObjectBehavior::SetObjectsActive(bool active) const {
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->SetActive(active);
  }
}

ENGINE_TYPE(RoomGateBehavoir, RoomBehaviorRepeatable) {
  type.Field("gateAction", &RoomGateBehavoir::gateAction).Field("revertOnFinish", &RoomGateBehavoir::revertOnFinish);
}

void RoomGateBehavoir::OnFinishedInternal() {
  // As with the objects, a gate that stood open before an `Open` run is closed at its end.
  if (revertOnFinish) SetGateOpen(gateAction != GateAction::Open);
}

void RoomGateBehavoir::SetGateOpen(bool open) const {
  if (const auto gate = GetComponentInChildren<Gate>()) open ? gate->Open() : gate->Close();
}

ENGINE_TYPE(RoomTransferBehaviour, RoomBehaviorRepeatable) {
  type.Field("triggerAll", &RoomTransferBehaviour::triggerAll);
}

void RoomTransferBehaviour::OnActivatedInternal() {
  // The platform holds the callback, so its report ends the run and lets the next one be
  // scheduled.
  if (const auto platform = GetComponentInChildren<TransferPlatform>()) platform->OnActive(triggerAll, EndCallback());
}

ENGINE_TYPE(RoomLookAtTargetBehavoir, RoomBehavior) {
  type.Field("lookAtTargetOnRunning", &RoomLookAtTargetBehavoir::lookAtTargetOnRunning)
      .Field("resetOnEnd", &RoomLookAtTargetBehavoir::resetOnEnd);
}

void RoomLookAtTargetBehavoir::OnActivatedInternal() {
  // Read before the write, or the reset would restore the new value. When two of these overlap,
  // the later one saves what the earlier one has set.
  lastValue_ = RoomStatic::status().lookAtTargetOnRunning;
  RoomStatic::SetRoomLockTargetType(static_cast<int>(lookAtTargetOnRunning));
}

void RoomLookAtTargetBehavoir::OnFinishedInternal() {
  if (resetOnEnd) RoomStatic::SetRoomLockTargetType(lastValue_);
}

ENGINE_TYPE(RoomTriggerStageEventBehavoir, RoomBehavior) {
  type.Field("eventID", &RoomTriggerStageEventBehavoir::eventID);
}

void RoomTriggerStageEventBehavoir::OnActivatedInternal() {
  // Sent once for each begin: the behaviour stays activated, and activating it again does nothing.
  Messenger::Broadcast(MessengerEvents::ON_TRIGGER_SPECIAL_STAGE_EVENT, eventID);
}

ENGINE_TYPE(RoomTutorialEventBehavior, RoomBehavior) { type.Field("eventID", &RoomTutorialEventBehavior::eventID); }

void RoomTutorialEventBehavior::OnActivatedInternal() {
  // The ID travels as an argument, so listeners share one event and tell the IDs apart themselves.
  Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, eventID);
}

}  // namespace quillmoor
