/*
 * Runs an endless stage by moving a fixed set of road pieces round in a ring. InfiniteRoadScene
 * builds the ring in FirstTick and then checks the hero's distance from the rearmost piece on each
 * Tick. Once that is large enough, the controller moves the piece to the front, and the spawner
 * and the navigation follow to the new rearmost one. The controller's hindmost index is the shared
 * state: walls, spawner position and navigation are all worked out from it.
 */
#include "rooms/scenes/infinite_road.hpp"

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "render/scene/prefab_lightmap_data.hpp"
#include "rooms/behaviours/stage_behaviors.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {
namespace {

void SetWall(Ref<SceneObject> wall, bool on) {
  if (wall) wall->SetActive(on);
}

}  // namespace

ENGINE_RECORD(InfiniteRoad::LightmapInfo) {
  type.Field("lightmapIndex", &InfiniteRoad::LightmapInfo::lightmapIndex)
      .Field("target", &InfiniteRoad::LightmapInfo::target);
}

ENGINE_TYPE(InfiniteRoad, Component) {
  type.Field("sideAirWall", &InfiniteRoad::sideAirWall)
      .Field("frontAirWall", &InfiniteRoad::frontAirWall)
      .Field("backAirWall", &InfiniteRoad::backAirWall)
      .Field("lightmapInfos", &InfiniteRoad::lightmapInfos);
}

void InfiniteRoad::Init(Ref<PrefabLightmapData> lightmapData) const {
  if (!lightmapData) return;
  for (const LightmapInfo& info : lightmapInfos) {
    if (!info.target) continue;
    info.target->lightmapIndex = info.lightmapIndex;
    info.target->lightmapScaleOffset = lightmapData->GetOffsetScale(info.lightmapIndex);
  }
}

// The back stays open so that the hero can come in from the piece behind, while the closed front
// holds him until the wave is dead. The rotation is reset too, so the road direction shifts pieces
// but does not turn them.
void InfiniteRoad::Reset(Vector3 position) const {
  GetTransform().SetPose(position, Quaternion());
  SetWall(sideAirWall, true);
  ToggleFrontAirWall(true);
  ToggleBackAirWall(false);
}

void InfiniteRoad::ToggleFrontAirWall(bool on) const { SetWall(frontAirWall, on); }
void InfiniteRoad::ToggleBackAirWall(bool on) const { SetWall(backAirWall, on); }

void InfiniteRoadController::Init(const InfiniteRoadScene& scene, int roadCount, const Templates& templates,
                                  Ref<Transform> root, Vector3 origin, int roadLength, Vector3 roadDirection) {
  roads_.clear();
  stride_ = roadDirection * static_cast<float>(roadLength);
  // Must be set before GenerateRoads, which puts each piece here and then moves the position on by
  // one stride.
  endPosition_ = origin;
  hindmostRoadIdx_ = 0;
  GenerateRoads(scene, roadCount, templates, root);
  RegisterAIMoveTargets();
}

// With three pieces of length 50 from 0, they lie at 0, 50 and 100, and the end is 150. The first
// call puts piece 0 at 150, makes piece 1 the rearmost and moves the end to 200; from index 2 the
// ring wraps to 0. The check at the top also keeps an empty ring from a modulo by zero.
void InfiniteRoadController::MoveHindmostToHeadmost() {
  if (!HindmostRoad()) return;
  HindmostRoad()->Reset(endPosition_);
  hindmostRoadIdx_ = (hindmostRoadIdx_ + 1) % roads_.size();
  if (HindmostRoad()) HindmostRoad()->ToggleBackAirWall(true);
  ForwardEndPositionOnce();
}

void InfiniteRoadController::GenerateRoads(const InfiniteRoadScene& scene, int roadCount, const Templates& templates,
                                           Ref<Transform> root) {
  for (int i = 0; i < roadCount; ++i) GenerateRoad(scene, templates, root);
}

void InfiniteRoadController::GenerateRoad(const InfiniteRoadScene& scene, const Templates& templates,
                                          Ref<Transform> root) {
  const Ref<SceneObject> source = CommonExtern::Sample(templates);
  // A skipped piece does not move the end position, so the ring gets shorter but has no gap.
  if (!source) return;
  const auto road = Instantiate(source, root)->GetComponent<InfiniteRoad>();
  if (!road) {
    return Log::Error("Can not create road by template {0}, which does not have InfiniteRoad component.",
                      source->GetName());
  }
  road->Init(scene.LightmapData());
  road->Reset(endPosition_);
  roads_.push_back(road);
  // The index stays 0 while the ring is built, so this closes the first piece's back wall and no
  // other.
  HindmostRoad()->ToggleBackAirWall(true);
  ForwardEndPositionOnce();
}

// Once is enough: pieces are moved and not replaced, so their targets travel with them.
void InfiniteRoadController::RegisterAIMoveTargets() const {
  std::vector<Ref<AIMoveTargetBase>> targets;
  for (const Ref<InfiniteRoad>& road : roads_) targets.push_back(road->GetComponentInChildren<AIMoveTargetBase>());
  RoomStatic::RegisterDynamicAIMoveTarget(targets);
}

ENGINE_TYPE(InfiniteRoadScene, Component) {
  using Scene = InfiniteRoadScene;
  type.Field("OriginPoint", &Scene::OriginPoint)
      .Field("spawnHandlers", &Scene::spawnHandlers)
      .Field("spawnerPosition", &Scene::spawnerPosition)
      .Field("navigationObject", &Scene::navigationObject)
      .Field("roadContainer", &Scene::roadContainer)
      .Field("roadTemplates", &Scene::roadTemplates)
      .Field("roadLength", &Scene::roadLength)
      .Field("roadDirection", &Scene::roadDirection)
      .Field("roadInstanceCount", &Scene::roadInstanceCount)
      .Field("roadAutoDisappearDistance", &Scene::roadAutoDisappearDistance)
      .Field("roadCloseBackAirWallDistance", &Scene::roadCloseBackAirWallDistance);
}

// The order matters: each new piece reads the lightmap data, and the spawner and the navigation
// need a rearmost piece to stand on.
void InfiniteRoadScene::FirstTick() {
  InitLightmapData();
  InitRoad();
  InitMonsterSpawner();
  UpdateNavigation();
}

void InfiniteRoadScene::Tick() {
  const Ref<Player> player = RoomStatic::GetSelfPlayer();
  if (player && roadController_.HindmostRoad()) UpdateHindmostRoad(*player);
}

void InfiniteRoadScene::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_SPAWNED_MONSTER_ALL_DEAD, this, &InfiniteRoadScene::OnMonsterAllDead);
}

Ref<PrefabLightmapData> InfiniteRoadScene::LightmapData() const { return lightmapData_; }

void InfiniteRoadScene::InitLightmapData() {
  const auto found = SceneObject::GetComponentsInScenes<PrefabLightmapData>();
  if (!found.empty()) lightmapData_ = found.front();
}

void InfiniteRoadScene::InitRoad() {
  const auto distance = static_cast<float>(roadAutoDisappearDistance);
  roadAutoDiasappearDistSqr_ = distance * distance;
  roadController_.Init(*this, roadInstanceCount, roadTemplates, roadContainer, OriginPoint, roadLength, roadDirection);
}

void InfiniteRoadScene::InitMonsterSpawner() {
  // Stands for no handler yet, so the first update switches none off and advances to 0.
  currentSpawnerIdx_ = -1;
  UpdateMonsterSpawner();
  Messenger::AddListener(MessengerEvents::ON_SPAWNED_MONSTER_ALL_DEAD, this, &InfiniteRoadScene::OnMonsterAllDead);
}

void InfiniteRoadScene::UpdateMonsterSpawner() {
  const Ref<InfiniteRoad> road = roadController_.HindmostRoad();
  if (spawnHandlers.empty() || !road) return;
  const auto currentHandler = [this] { return spawnHandlers[static_cast<std::size_t>(currentSpawnerIdx_)]; };

  if (const auto previous = currentSpawnerIdx_ >= 0 ? currentHandler() : nullptr) {
    previous->GetObject().SetActive(false);
    previous->canBeAutoFightNavigated = false;
  }
  // Three handlers run 0, 1, 2, 0. A single one follows itself, and is switched off and on again
  // for its next wave. An empty entry still takes its turn, without a wave.
  currentSpawnerIdx_ = (currentSpawnerIdx_ + 1) % static_cast<int>(spawnHandlers.size());

  const Ref<RoomCommandHandler> handler = currentHandler();
  if (!handler) return;
  handler->GetTransform().SetPosition(road->Pos() + spawnerPosition);
  handler->GetObject().SetActive(true);
  handler->canBeAutoFightNavigated = true;
  handler->Reset();
  if (const auto behavior = handler->GetComponent<RoomCommandBehavoir>()) behavior->Reactivate();
}

void InfiniteRoadScene::UpdateNavigation() const {
  const Ref<InfiniteRoad> road = roadController_.HindmostRoad();
  if (navigationObject && road) navigationObject->GetTransform().SetPosition(road->Pos());
  if (const Ref<Pathfinder> pathfinder = Pathfinder::Active()) {
    pathfinder->FitBoundsToScene(0);
    pathfinder->Scan();
  }
}

// Needs a rearmost piece, which Tick checks. Compares squares to save a root: for a distance of 60
// the limit is 3600. The piece must move first, as the two updates after it read the new rearmost
// one.
void InfiniteRoadScene::UpdateHindmostRoad(const Player& player) {
  const Vector3 way = player.GetTransform().GetPosition() - roadController_.HindmostRoad()->Pos();
  if (way.SqrMagnitude() < roadAutoDiasappearDistSqr_) return;
  roadController_.MoveHindmostToHeadmost();
  UpdateMonsterSpawner();
  UpdateNavigation();
}

// The next piece's back wall is still open, so this one wall is all that bars the way on.
void InfiniteRoadScene::OnMonsterAllDead() {
  if (const Ref<InfiniteRoad> road = roadController_.HindmostRoad()) road->ToggleFrontAirWall(false);
}

}  // namespace quillmoor
