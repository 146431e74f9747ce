#pragma once

#include <string>

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A way out of one of the hub's sub-scenes, usually onto a transfer platform. The hero walks to it by its name.
class HomePathPoint : public Component {
 public:
  std::vector<std::string> toPointNames;  ///< The inhabitants and points that lie beyond it.
};

/// Walks the local hero to an inhabitant of the hub, one sub-scene at a time, and then has the scripts open a screen.
class HomeSeachPath : public Component {
 public:
  void Created() override { pathPoints_ = GetComponentsInChildren<HomePathPoint>(); }
  void Enabled() override;
  void LateTick() override;
  void Disabled() override;

  Ref<SceneObject> currentScene;  ///< The one that the hero is in.

 private:
  void OnMoveToNpc(const std::string& uiName, const std::string& npcName);
  void OnTransferCompleted(Ref<SceneObject> scene);
  void WalkNextLeg();
  bool IsInCurrentScene(std::string_view name) const;
  void OnArrived();

  std::vector<Ref<HomePathPoint>> pathPoints_;
  std::string destName_;
  std::string openUIName_;
  bool isAutoMoveTo_ = false;
};

}  // namespace quillmoor
