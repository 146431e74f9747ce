#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Renderer;
}

namespace quillmoor {

class InfiniteRoadScene;
class Player;
class PrefabLightmapData;
class RoomCommandHandler;

/// One piece of the endless road, fenced in by invisible walls.
class InfiniteRoad : public Component {
 public:
  struct LightmapInfo {
    int lightmapIndex = 0;
    Ref<Renderer> target;
  };

  void Init(Ref<PrefabLightmapData> lightmapData) const;
  /// As a piece that lies ahead: open only at the back.
  void Reset(Vector3 position) const;
  void ToggleFrontAirWall(bool on) const;
  void ToggleBackAirWall(bool on) const;
  Vector3 Pos() const { return GetTransform().GetPosition(); }

  Ref<SceneObject> sideAirWall;
  Ref<SceneObject> frontAirWall;
  Ref<SceneObject> backAirWall;
  std::vector<LightmapInfo> lightmapInfos;
};

/// The chain of pieces, kept as a ring.
class InfiniteRoadController {
 public:
  using Templates = std::vector<AssetRef<SceneObject>>;

  void Init(const InfiniteRoadScene& scene, int roadCount, const Templates& templates, Ref<Transform> root,
            Vector3 origin, int roadLength, Vector3 roadDirection);
  void MoveHindmostToHeadmost();

  Ref<InfiniteRoad> HindmostRoad() const {
    return hindmostRoadIdx_ < roads_.size() ? roads_[hindmostRoadIdx_] : nullptr;
  }
  /// Where the next piece goes.
  Vector3 EndPosition() const { return endPosition_; }

 private:
  void GenerateRoads(const InfiniteRoadScene& scene, int roadCount, const Templates& templates, Ref<Transform> root);
  void GenerateRoad(const InfiniteRoadScene& scene, const Templates& templates, Ref<Transform> root);
  void RegisterAIMoveTargets() const;
  void ForwardEndPositionOnce() { endPosition_ += stride_; }

  std::vector<Ref<InfiniteRoad>> roads_;
  std::size_t hindmostRoadIdx_ = 0;
  Vector3 endPosition_;
  Vector3 stride_;
};

/// A stage without end. A wave is fought on the rearmost piece, whose front wall then opens; once the hero has left
/// that piece far enough behind, it goes to the front of the chain, and the next wave comes on the one after it.
class InfiniteRoadScene : public Component {
 public:
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;

  Ref<PrefabLightmapData> LightmapData() const;
  const InfiniteRoadController& roadController() const { return roadController_; }

  Vector3 OriginPoint;
  std::vector<Ref<RoomCommandHandler>> spawnHandlers;  ///< They take turns.
  Vector3 spawnerPosition;                             ///< From the rearmost piece.
  Ref<SceneObject> navigationObject;
  Ref<Transform> roadContainer;
  std::vector<AssetRef<SceneObject>> roadTemplates;
  int roadLength = 0;
  Vector3 roadDirection;
  int roadInstanceCount = 0;
  int roadAutoDisappearDistance = 0;
  int roadCloseBackAirWallDistance = 0;  ///< Not used: the back wall closes as its piece becomes the rearmost.

 private:
  void InitLightmapData();
  void InitRoad();
  void InitMonsterSpawner();
  void UpdateMonsterSpawner();
  void UpdateNavigation() const;
  void UpdateHindmostRoad(const Player& player);
  void OnMonsterAllDead();

  InfiniteRoadController roadController_;
  Ref<PrefabLightmapData> lightmapData_;
  int currentSpawnerIdx_ = -1;
  float roadAutoDiasappearDistSqr_ = 0.0f;
};

}  // namespace quillmoor
