/*
 * Each physics step turns the object to the camera's level heading, pulls it down, then walks it
 * by the input axes.
 */
#include "characters/player/player_move1.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/input/input.hpp"
#include "engine/physics/capsule_controller.hpp"

namespace quillmoor {

ENGINE_TYPE(PlayerMove1, Component) {
  type.Field("speed", &PlayerMove1::speed).Field("gravity", &PlayerMove1::gravity).Field("cam", &PlayerMove1::cam);
}

void PlayerMove1::Created() {
  controller_ = GetComponent<CapsuleController>();
  animator_ = GetComponent<Animator>();
}

void PlayerMove1::PhysicsTick() {
  const Vector3 input(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
  if (cam) GetTransform().SetForward(cam->Forward().Flat());
  controller_->Move(Vector3::up * -gravity);

  const bool running = input != Vector3::zero;
  if (animator_) animator_->SetBool("run", running);
  // The axes are relative to the object's facing, so the turn above must come first. Full forward
  // input at speed 3.5 covers 3.5 units a second.
  if (running) controller_->Move(GetTransform().TransformDirection(input * (speed * Time::Delta())));
}

}  // namespace quillmoor
