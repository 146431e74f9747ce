#pragma once

#include "engine/scene/transform.hpp"
#include "engine/script/script_function.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace engine {
class Animator;
}

namespace quillmoor {

/// The scene behind the menus. It shows one of its named points at a time, each with a camera and a place for a hero.
class Lobby : public Component {
 public:
  static constexpr char DefaultPoint[] = "Default";
  static inline Ref<Lobby> current;

  void Created() override;
  void Destroyed() override;

  /// Gives the point's "AvatarPos". An unknown point is logged, and the default one shown.
  Ref<Transform> EnablePoint(std::string_view pointName);
  void EnableContent(bool enabled) { GetObject().SetActive(enabled); }
  void EnableGyro(bool enabled);
  /// It is off after every change of point.
  void EnableAnimator(bool enabled);
  void ShowAvatar(Ref<SceneObject> avatar, std::string_view pointName);
  Ref<Transform> GetCameraRoot() const;

  Ref<Transform> pointRoot;
  AttachScaleMode avatarScaleMode = AttachScaleMode::KeepSelfScale;

 private:
  Ref<Camera> lobbyCam_;
  Ref<Animator> animator_;
};

class Login : public Component {
 public:
  static inline Ref<Login> current;

  void Created() override;
  /// Calls back at every event of the animation, or at once when it cannot have any.
  void PlayAnimation(const ScriptFunction& onCompleted) const;

  Ref<Animator> animator;
};

}  // namespace quillmoor
