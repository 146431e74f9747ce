#pragma once

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// Feeds its renderer's material the direction towards the scene's light, and lets that waver while the object moves.
class LightTimeAdd : public Component {
 public:
  /// Puts `source` at the world pose of `target`.
  static void SetGameObjTransform(const Transform& target, Transform& source);

  void FirstTick() override;
  void Tick() override;

  float smoothTime = 0.4f;  ///< Seconds.

 private:
  struct Placement {
    static Placement Of(const Transform& transform);
    bool IsExactly(const Placement& other) const;

    Vector3 position;
    Vector3 scale;
    Vector3 eulerAngles;
  };

  AssetRef<Material> ownMat_;  ///< Set only by a start that found the light too.
  Ref<SceneObject> lit_;
  Vector3 lightDir_;
  Vector3 velocity_;
  Placement lastPlacement_;
};

}  // namespace quillmoor
