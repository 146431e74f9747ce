#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The stage on which a screen shows a 3D character: glides its camera and turns the character to named poses.
class UIAvatarBehavior : public Component {
 public:
  struct CameraAction {
    float smoothTime = 0.0f;  ///< Seconds.
    Vector3 position;         ///< Local.
  };
  struct CharacterAction {
    float smoothTime = 0.0f;
    float rotationY = 0.0f;  ///< Local yaw, in degrees.
  };
  struct Action {
    std::string name;
    CameraAction camera;
    CharacterAction avatar;
  };

  /// An unknown name is logged and stops the stage where it is.
  void ExecuteAction(std::string_view name, bool immediately);
  /// Null when there is none.
  const Action* GetAction(std::string_view name) const;

  void Created() override;
  void Tick() override;

  Ref<Transform> cameraRoot;  ///< By default the child "CameraRoot".
  Ref<Transform> avatarRoot;  ///< By default the model below the child "AvatarRoot", else that child, else this object.
  std::vector<Action> actions;

 private:
  void SetYaw(float yaw) const;

  Ref<Camera> camCom_;
  std::optional<Action> curAct_;
  Vector3 posVel_;
  float rotVel_ = 0.0f;
};

/// On creation, puts the stage at the place meant for the screen's shape, at a world scale of 1.
class UIAvatarTransform : public Component {
 public:
  struct Config {
    Vector2 resolution;  ///< Only its aspect counts.
    Vector3 position;    ///< In the world.
  };

  void ApplyConfig();

  void Created() override { ApplyConfig(); }

  std::vector<Config> configs;
};

}  // namespace quillmoor
