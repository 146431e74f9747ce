/*
 * Builds the chosen stage from the scene tree and serves it during play. FindStageRoots has to run
 * before BuildRoomData, which activates the child named by battleConfig and lets CollectStage
 * gather its components. Begin, PlacePlayer, GetMoveLine and GetIndicationPoint then work from
 * those cached lists instead of searching the scene. The cutscene root is found in the same pass
 * and stays hidden until it is played.
 */
#include <limits>

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/cutscene.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "rooms/behaviours/room_behavior.hpp"
#include "rooms/features/map_indicator.hpp"
#include "rooms/features/move_line.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_player_placer.hpp"
#include "rooms/spawning/room_command_handler.hpp"
#include "rooms/story/cutscene_manager.hpp"

namespace quillmoor {

void Room::FindStageRoots() {
  // A root that is already set is kept; the search by name just fills a gap.
  if (!battleConfigRoot) battleConfigRoot = GetTransform().Find("BattleConfigs");
  if (!battleConfigRoot) Log::Error("Cannot find battle config root (BattleConfigs)!");
  if (!sceneWinCameraRoot) sceneWinCameraRoot = GetTransform().Find("WinCameraRoot");
  if (const Ref<Transform> global = GetTransform().Find("GlobalBehaviors")) {
    // Kept in a list of their own because BuildRoomData empties roomBehaviors_; CollectStage adds
    // them again for each stage.
    globalRoomBehaviors_ = global->GetComponentsInChildren<RoomBehavior>();
  }
}

void Room::BuildRoomData() {
  // Emptied before the check on the root, so a room without one does not go on using these entries
  // from an earlier stage.
  roomBehaviors_.clear();
  roomPlayerPlacers_.clear();
  roomCommandHandlers_.clear();
  aiMoveTargets_.clear();
  blackborad_.emplace();
  if (!battleConfigRoot) return;

  curStageCfg_ = nullptr;
  // The loop goes on after a match because the remaining stages still have to be switched off.
  for (const Ref<Transform>& stage : battleConfigRoot->GetChildren()) {
    const bool selected = stage->GetName() == roomData_.battleConfig;
    stage->GetObject().SetActive(selected);
    if (selected) curStageCfg_ = stage->GetObject();
  }

  if (curStageCfg_) {
    CollectStage(*curStageCfg_);
  } else if (!roomData_.battleConfig.empty()) {
    Log::Error("Cannot find battle config [{0}]", roomData_.battleConfig);
  }
}

void Room::CollectStage(SceneObject& stage) {
  // Inactive::Include also finds behaviours and AI targets that are switched off in the scene. The
  // stage's own behaviours come before the global ones, and Begin keeps that order.
  roomBehaviors_ = stage.GetComponentsInChildren<RoomBehavior>(Inactive::Include);
  roomBehaviors_.insert(roomBehaviors_.end(), globalRoomBehaviors_.begin(), globalRoomBehaviors_.end());
  roomPlayerPlacers_ = stage.GetComponentsInChildren<RoomPlayerPlacer>();
  if (roomPlayerPlacers_.empty()) {
    Log::Error("Cannot find room player placer for battle config [{0}]", roomData_.battleConfig);
  }
  for (const Ref<RoomPlayerPlacer>& placer : roomPlayerPlacers_) placer->Reset();
  roomCommandHandlers_ = stage.GetComponentsInChildren<RoomCommandHandler>();
  aiMoveTargets_ = stage.GetComponentsInChildren<AIMoveTargetBase>(Inactive::Include);
  moveLines_ = stage.GetComponentsInChildren<MoveLine>();
  BuildCutsceneData(stage);
}

void Room::Begin() {
  Resume();
  // Iterates over a copy, since a behaviour's Begin could change roomBehaviors_ and invalidate the
  // loop.
  for (const Ref<RoomBehavior>& behavior : std::vector(roomBehaviors_)) {
    if (behavior) behavior->Begin();
  }
}

Ref<Transform> Room::GetCameraObject() const {
  const Ref<Transform> camera = BaseRoom::GetCameraObject();
  // The condition groups as (!camera && curStageCfg_), so the stage's camera is a fallback for a
  // missing base one; with neither, the result is null.
  return !camera && curStageCfg_ ? curStageCfg_->GetTransform().Find(SCENE_CAMERA) : camera;
}

void Room::PlacePlayer(Player& player) {
  // The first placer that accepts the hero wins, so one limited to a faction has an effect only if
  // it comes before one that takes everyone.
  for (const Ref<RoomPlayerPlacer>& placer : roomPlayerPlacers_) {
    if (placer && placer->Execute(player)) return;
  }
  // With no placer willing, the hero goes to the room's own position and keeps its facing.
  player.moveAgent->Teleport(GetTransform().GetPosition());
}

void Room::RegisterDynamicAIMoveTarget(std::span<const Ref<AIMoveTargetBase>> targets) {
  // BuildRoomData clears this list, so dynamic targets have to be registered again after a
  // rebuild.
  aiMoveTargets_.insert(aiMoveTargets_.end(), targets.begin(), targets.end());
}

Ref<MoveLine> Room::GetMoveLine(int lineID) const {
  for (const Ref<MoveLine>& line : moveLines_) {
    if (line && line->moveLineID == lineID) return line;
  }
  return nullptr;
}

void Room::BuildMapIndicator() {
  // The prefab is optional. Without it mapIndicator_ is not set here, and OnActivePlayerSwitched
  // checks for that.
  if (!indicatorPrefab) return;
  const Ref<SceneObject> indicator = Instantiate(indicatorPrefab);
  AttachToScene(*indicator);
  mapIndicator_ = indicator->GetComponent<MapIndicator>();
  if (!mapIndicator_) return Log::Error("{0} is needed for indicator object.", "MapIndicator");
  mapIndicator_->Setup(GetSelfPlayer(), true);
}

void Room::OnActivePlayerSwitched(Player& player) {
  if (mapIndicator_) mapIndicator_->Setup(player, false);
}

Ref<Transform> Room::GetIndicationPoint() const {
  const Ref<Player> hero = GetSelfPlayer();
  if (!hero) return nullptr;

  constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  // An opponent at whatever distance takes precedence; command handlers are considered once there
  // is none.
  if (const auto opponent = FactionManager::FindOpponent(*hero, kUnlimited, CharacterFindMode::Closest)) {
    return opponent->GetTransform();
  }

  Ref<Transform> nearest;
  float nearestDistance = kUnlimited;
  for (const Ref<RoomCommandHandler>& handler : roomCommandHandlers_) {
    if (!handler || handler->isFinished() || !handler->canBeMapIndicated) continue;
    // Squared distances order the same way as real ones and save the root: 3 and 4 compare as 9
    // and 16. The strict comparison keeps the earlier handler on a tie.
    const float distance = (handler->GetTransform().GetPosition() - hero->GetTransform().GetPosition()).SqrMagnitude();
    if (distance < nearestDistance) {
      nearest = handler->GetTransform();
      nearestDistance = distance;
    }
  }
  return nearest;
}

void Room::BuildCutsceneData(SceneObject& root) {
  // A child named CutsceneRoot is switched as a whole, with whatever else it holds; otherwise the
  // object of the first cutscene found serves as the root.
  if (const Ref<Transform> child = root.GetTransform().Find("CutsceneRoot")) {
    cutsceneRoot_ = child->GetObject();
    cutscene_ = child->GetComponentInChildren<Cutscene>();
  } else {
    cutscene_ = root.GetComponentInChildren<Cutscene>();
    if (cutscene_) cutsceneRoot_ = cutscene_->GetObject();
  }
  EnableCutsceneRoot(false);
}

void Room::EnableCutsceneRoot(bool enabled) {
  if (cutsceneRoot_) cutsceneRoot_->SetActive(enabled);
}

void Room::PlayCutscene() {
  if (!cutscene_) return;
  // Enabled before Play, because BuildCutsceneData left the root inactive.
  EnableCutsceneRoot(true);
  CutsceneManager::Instance().Play(cutscene_);
}

void Room::WaitCutscene(const ScriptFunction& callback) {
  if (callback) CutsceneManager::Instance().WaitPlayingCutscene(callback);
}

}  // namespace quillmoor
