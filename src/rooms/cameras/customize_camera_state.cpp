/*
 * Ties a camera shot to the life of a state: Init plays it, StateEnded glides back, and Destroyed
 * drops the rig without restoring the view.
 */
#include "rooms/cameras/customize_camera_state.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(CustomizeCameraState, GameObjectBaseState) {
  type.Field("customizedCamera", &CustomizeCameraState::customizedCamera);
}

void CustomizeCameraState::Init(AIBehaviors& fsm, const InitParam* param) {
  GameObjectBaseState::Init(fsm, param);
  camera_.Play(customizedCamera);
}

void CustomizeCameraState::StateEnded(AIBehaviors& fsm) {
  camera_.Stop();
  GameObjectBaseState::StateEnded(fsm);
}

void CustomizeCameraState::Destroyed() {
  // Finds a rig only when the state is destroyed in mid-shot, since Stop has already released it
  // otherwise.
  camera_.Discard();
  customizedCamera = nullptr;
  GameObjectBaseState::Destroyed();
}

}  // namespace quillmoor
