#pragma once

#include "engine/graphics/mesh.hpp"
#include "pack/importers/gltf/gltf_file.hpp"

namespace quillmoor::pack {

/// Each primitive becomes a sub-mesh. Without a skin, joints and weights are dropped.
engine::MeshData ReadMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin);

}  // namespace quillmoor::pack
