#pragma once

#include "engine/core/math/curve.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Glides the camera to the viewpoint, an object below this one, that the scripts name.
class CharacterCreation : public Component {
 public:
  void Created() override;
  void Tick() override;
  void Destroyed() override;

  Ref<Transform> cameraRoot;
  float duration = 1.0f;
  Curve positionCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Curve rotationCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

 private:
  struct PointInfo {
    static PointInfo From(const Transform& transform) { return {transform.GetPosition(), transform.GetRotation()}; }

    Vector3 pos;
    Quaternion rot;
  };

  void OnCharacterCreationLookPos(const std::string& modelName);
  void Interpolate(float t) const;

  bool isChanging_ = false;
  float time_ = 0.0f;
  PointInfo from_;
  PointInfo to_;
};

}  // namespace quillmoor
