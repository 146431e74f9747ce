#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

/// The shot at the end of a won stage: the hero poses on a mark before an animated camera. The main camera stays hidden
/// afterwards, as the scripts then leave the scene.
class RoomWinCamera : public Component {
 public:
  void Created() override;

  /// Calls back once: when the hero's state has finished or `winCameraMaxTime` is up, or at once if there is no pose.
  void Play(Delegate<void()> callback);
  void PlacePlayer(Delegate<void()> callback);
  /// The camera animation that the scripts choose for the hero.
  static std::optional<std::string> GetAnimationName();

  Ref<Transform> playerPos;  ///< By default the child "PlayerPos".
  std::string playerState = "Idle";
  Ref<ClipPlayer> cameraAnimation;  ///< By default that of the child "CameraRoot".
};

}  // namespace quillmoor
