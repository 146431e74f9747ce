#pragma once

#include "rooms/cameras/custom_camera.hpp"
#include "statemachine/runner/game_object_base_state.hpp"

namespace quillmoor {

/// Shows a camera rig of its own for as long as it runs.
class CustomizeCameraState : public GameObjectBaseState {
 public:
  void Destroyed() override;

  AssetRef<SceneObject> customizedCamera;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  CustomCamera camera_;
};

}  // namespace quillmoor
