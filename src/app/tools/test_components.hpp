#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"
#include "render/post/post_process_urp.hpp"

/// Components for the designers' test scenes. The game itself creates none of them.
namespace quillmoor {

/// Debug buttons that show or hide the hub's eight buildings, each by its flag.
class TestFight : public Component {
 public:
  void DebugGui() override;

  Ref<SceneObject> buil01, buil02, buil03, buil04, buil05, buil06, buil07, buil08;
  bool bbuil01 = false, bbuil02 = false, bbuil03 = false, bbuil04 = false;
  bool bbuil05 = false, bbuil06 = false, bbuil07 = false, bbuil08 = false;
};

/// Flies the hub's camera to the building that is clicked, and home after a click on nothing.
class TouchType : public Component {
 public:
  void FirstTick() override { ResetRotation(); }
  void Tick() override;
  void Camerayd(Ref<Transform> x, float speedx);

  Ref<Camera> cam;
  Ref<Transform> camM;  ///< The camera's home.
  Ref<Transform> Buil01, Buil02, Buil03, Buil04, Buil05, Buil06, Buil07, Buil08;
  float speed = 0.5f;   ///< Smooth time to a building.
  float speedh = 0.3f;  ///< And home.

 private:
  void ResetRotation() const;
  void Pick();

  Ref<SceneObject> buil_;
  std::string name_;
  Vector3 velocity_;
};

/// Hands its settings to the post-process feature every frame, so that they can be tuned while it runs.
class EditValues : public Component, public PostProcessUrp::Settings {
 public:
  void Tick() override;
};

/// A target for animation events and buttons.
class ActivitionHandler : public Component {
 public:
  void Activate() { GetObject().SetActive(true); }
  void Deactivate() { GetObject().SetActive(false); }
};

namespace FXPlay {

/// A click replaces the effects on show with this button's.
class Button : public Component {
 public:
  void FirstTick() override { FX = SceneObject::Find("TestParticleCount/TestParticleCount"); }
  void OnClick();

  Vector3 effectPos;
  std::vector<AssetRef<SceneObject>> effectsToPlay = {nullptr};
  Ref<SceneObject> FX;  ///< The effects' parent.

 private:
  static inline std::vector<Ref<SceneObject>> spawned_;
};

/// Q slows time down, and E brings it back.
class ButtonTime : public Component {
 public:
  void FirstTick() override;
  void Tick() override;

  float timex = 0.3f;
};

}  // namespace FXPlay

/// Scenes may still carry these aids of the editor; they do nothing.
namespace DebugScript {
class FreeController : public Component {};
class TransformGizmos : public Component {};
class TransformGizmosWithChildren : public Component {};
}  // namespace DebugScript

class TestEnum : public Component {};

}  // namespace quillmoor
