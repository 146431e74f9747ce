#pragma once

#include <optional>

#include "engine/graphics/renderers/renderer.hpp"

namespace engine {

class Transform;

/// Draws a mesh whose vertices follow bones.
class SkinnedMeshRenderer : public Renderer {
 public:
  Bounds GetBounds() const override;
  void CollectDraws(const Camera& camera, std::vector<Draw>& draws) override;

  AssetRef<Mesh> mesh;
  /// In the order of the mesh's bind poses. The vertices of a missing bone follow the renderer's own object.
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
  /// In the space of the root bone, or of the object when there is none. Without them the bounds follow the bones.
  std::optional<Bounds> localBounds;

 private:
  std::size_t BoneCount() const;
  Matrix4 SkinMatrix(std::size_t bone) const;

  std::vector<Vector4> boneRows_;
};

}  // namespace engine
