#pragma once

#include <string>

#include "engine/animation/cutscene.hpp"
#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Shows a built-in effect for a stretch of a cutscene.
class CGPlayEffect : public TimelineAction {
 public:
  static inline std::string effectResPath = "Effect";

  void Trigger() override;
  void UpdateTime(float time, float deltaTime) override;
  void End() override;
  void Stop() override { End(); }

  std::string effectRes;       ///< NAME stands for the built-in resource "Effect/NAME/NAME".
  std::string followPosition;  ///< The path of an object to follow.
  Vector3 position;            ///< When it follows nothing.
  Vector3 Rotation;            ///< Euler degrees.
  int layer = 8;

 private:
  Ref<SceneObject> effect_;
  Ref<Transform> followTransform_;
};

}  // namespace quillmoor
