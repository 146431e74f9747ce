#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ENGINE_TYPE(SkinnedMeshRenderer, Renderer) {
  type.Field("mesh", &SkinnedMeshRenderer::mesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("localBounds", &SkinnedMeshRenderer::localBounds);
}

Bounds SkinnedMeshRenderer::GetBounds() const {
  if (localBounds) return localBounds->Transformed((rootBone ? *rootBone : GetTransform()).LocalToWorld());
  if (!mesh) return {GetTransform().GetPosition(), {}};

  // Every vertex is a blend of where its bones would each take it, so it stays within their boxes.
  Bounds bounds = mesh->GetBounds().Transformed(SkinMatrix(0));
  for (std::size_t bone = 1; bone < BoneCount(); ++bone) {
    bounds.Encapsulate(mesh->GetBounds().Transformed(SkinMatrix(bone)));
  }
  return bounds;
}

void SkinnedMeshRenderer::CollectDraws(const Camera& camera, std::vector<Draw>& draws) {
  if (!mesh) return;
  // Room for any mesh, so that a render inside another leaves the outer one's rows where they are.
  boneRows_.reserve(MeshData::kMostBones * 3);
  boneRows_.clear();
  for (std::size_t bone = 0; bone < BoneCount(); ++bone) {
    const Matrix4 matrix = SkinMatrix(bone);
    boneRows_.insert(boneRows_.end(), {matrix.Row(0), matrix.Row(1), matrix.Row(2)});
  }
  AddDraws({.mesh = mesh.Get(), .matrix = SkinMatrix(0), .bones = boneRows_}, draws);
}

std::size_t SkinnedMeshRenderer::BoneCount() const {
  const MeshData& data = mesh->Data();
  return data.boneWeights.empty() ? 0 : std::min(data.bindPoses.size(), MeshData::kMostBones);
}

Matrix4 SkinnedMeshRenderer::SkinMatrix(std::size_t bone) const {
  if (bone >= BoneCount() || bone >= bones.size() || !bones[bone]) return GetTransform().LocalToWorld();
  return bones[bone]->LocalToWorld() * mesh->Data().bindPoses[bone];
}

}  // namespace engine
