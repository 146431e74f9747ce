#pragma once

#include "engine/physics/capsule_controller.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

/// A solid box on a new object.
inline Ref<BoxCollider> MakeBox(Vector3 position, Vector3 size, Vector3 eulerAngles = {}) {
  const Ref<BoxCollider> box = SceneObject::Create("Box")->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->GetTransform().SetPose(position, Quaternion::Euler(eulerAngles));
  return box;
}

/// A square floor round the origin, with its top at height 0.
inline Ref<BoxCollider> MakeFloor(float width = 100.0f) { return MakeBox({0, -0.5f, 0}, {width, 1, width}); }

/// A controller 1 wide and 2 high, with its feet at its object's position.
inline Ref<CapsuleController> MakeWalker(Vector3 position, std::string name = "Walker") {
  const Ref<CapsuleController> walker = SceneObject::Create(std::move(name))->AddComponent<CapsuleController>();
  walker->SetCenter(Vector3::up);
  walker->GetTransform().SetPosition(position);
  return walker;
}

}  // namespace engine
