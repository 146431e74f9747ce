/*
 * Gathers the primitives of a glTF mesh into one MeshData with shared vertex arrays and a sub-mesh
 * for each primitive. A reader notes where its primitive's vertices begin and shifts the indices
 * by that much. Within a primitive, positions come first because their number is the measure for
 * the other attributes, and indices come before normals because missing normals are worked out
 * from the triangles. ReadMesh then adds the bind poses and has the whole checked.
 */
#include "pack/importers/gltf/gltf_mesh.hpp"

#include <numeric>

namespace quillmoor::pack {
namespace {

using namespace engine;

// glTF measures v from the top, so 0.25 becomes 0.75.
Vector2 ToUv(Vector4 fromTheTop) { return {fromTheTop.x, 1 - fromTheTop.y}; }

BoneWeights ToBoneWeights(Vector4 joints, Vector4 weights) {
  const float sum = weights.x + weights.y + weights.z + weights.w;
  // Written as a negation so that a NaN sum ends here as well. Such a vertex follows bone 0 alone.
  if (!(sum > 0)) return {.weights = {1, 0, 0, 0}};
  BoneWeights result;
  for (int i = 0; i < 4; ++i) {
    // A slot without weight names bone 0, whatever joint the file left in it. The weights are
    // scaled to a sum of one: (2, 1, 1, 0) gives (0.5, 0.25, 0.25, 0).
    result.bones[i] = weights[i] > 0 ? Math::Truncate<std::uint8_t>(joints[i]) : 0;
    result.weights[i] = weights[i] / sum;
  }
  return result;
}

class PrimitiveReader {
 public:
  PrimitiveReader(const GltfFile& file, const tinygltf::Primitive& primitive, MeshData& mesh)
      : file_(file), primitive_(primitive), mesh_(mesh), first_(mesh.positions.size()) {}

  void Append(bool skinned) {
    if (primitive_.mode != TINYGLTF_MODE_TRIANGLES) file_.Fail("only triangles are supported");
    if (!Has("POSITION")) file_.Fail("a primitive has no positions");
    for (const Vector4 position : file_.ReadVectors(primitive_.attributes.at("POSITION"))) {
      mesh_.positions.push_back(MirrorPoint(position).XYZ());
    }
    AppendIndices();
    for (const Vector4 normal : Read("NORMAL")) mesh_.normals.push_back(MirrorPoint(normal).XYZ());
    // Read has just added a zero normal for each vertex, and the sums start from those.
    if (!Has("NORMAL")) WorkOutNormals();
    for (const Vector4 uv : Read("TEXCOORD_0")) mesh_.uvs.push_back(ToUv(uv));
    // Without a second set of coordinates the first is used again.
    for (const Vector4 uv : Read(Has("TEXCOORD_1") ? "TEXCOORD_1" : "TEXCOORD_0")) mesh_.uvs2.push_back(ToUv(uv));
    // Colours of three components get an alpha of one from the fill.
    for (const Vector4 color : Read("COLOR_0", Vector4::one))
      mesh_.colors.push_back(Color32::From(Color::FromVector(color)));
    if (!skinned) return;

    const auto joints = Read("JOINTS_0");
    const auto weights = Read("WEIGHTS_0");
    for (std::size_t i = 0; i < joints.size(); ++i) mesh_.boneWeights.push_back(ToBoneWeights(joints[i], weights[i]));
  }

 private:
  bool Has(const char* attribute) const { return primitive_.attributes.contains(attribute); }
  // Right only once the positions have been appended.
  std::size_t VertexCount() const { return mesh_.positions.size() - first_; }

  /// One for each vertex, also when the primitive lacks the attribute.
  std::vector<Vector4> Read(const char* attribute, Vector4 fill = {}) const {
    if (!Has(attribute)) return std::vector(VertexCount(), fill);
    auto values = file_.ReadVectors(primitive_.attributes.at(attribute), fill);
    if (values.size() != VertexCount()) file_.Fail(std::string(attribute) + " does not match the positions in length");
    return values;
  }

  void AppendIndices() {
    // A primitive without indices uses its vertices in order: 0, 1, 2 and so on.
    std::vector<double> indices(VertexCount());
    std::iota(indices.begin(), indices.end(), 0.0);
    if (primitive_.indices >= 0) indices = file_.ReadNumbers(primitive_.indices);
    if (indices.size() % 3 != 0) file_.Fail("a primitive's indices are not whole triangles");

    // Has to come before the indices are added, since the present size is where the sub-mesh
    // starts.
    mesh_.subMeshes.push_back(
        {static_cast<std::uint32_t>(mesh_.indices.size()), static_cast<std::uint32_t>(indices.size())});
    for (std::size_t triangle = 0; triangle < indices.size(); triangle += 3) {
      for (const int corner : {0, 2, 1}) {  // glTF's front faces run anticlockwise.
        const auto index = Math::Truncate<std::uint32_t>(indices[triangle + corner]);
        // Checked before the shift, so that an index cannot reach another primitive's vertices.
        // With `first_` at 10, the triangle 4, 5, 6 is stored as 14, 16, 15.
        if (index >= VertexCount()) file_.Fail("an index names no vertex");
        mesh_.indices.push_back(static_cast<std::uint32_t>(first_) + index);
      }
    }
  }

  void WorkOutNormals() {
    for (std::size_t at = mesh_.subMeshes.back().firstIndex; at < mesh_.indices.size(); at += 3) {
      const auto corner = [&](int i) { return mesh_.positions[mesh_.indices[at + i]]; };
      // The edges are normalised first, so a triangle's size has no influence on the normals of
      // the vertices it shares.
      const Vector3 normal = Cross((corner(1) - corner(0)).Normalized(), (corner(2) - corner(0)).Normalized());
      for (int i = 0; i < 3; ++i) mesh_.normals[mesh_.indices[at + i]] += normal;
    }
    // Earlier primitives' normals are finished and stay untouched.
    for (Vector3& normal : std::span(mesh_.normals).subspan(first_)) normal = normal.Normalized();
  }

  const GltfFile& file_;
  const tinygltf::Primitive& primitive_;
  MeshData& mesh_;
  const std::size_t first_;
};

}  // namespace

MeshData ReadMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin) {
  MeshData data;
  for (const auto& primitive : mesh.primitives) PrimitiveReader(file, primitive, data).Append(skin != nullptr);
  if (skin) {
    if (skin->inverseBindMatrices >= 0) data.bindPoses = file.ReadMatrices(skin->inverseBindMatrices);
    // Leaves exactly one pose for each joint: missing ones are default matrices, surplus ones are
    // cut.
    data.bindPoses.resize(skin->joints.size());
    // The poses must be mirrored like the vertices and the nodes, or the skin would not fit its
    // bones.
    for (Matrix4& pose : data.bindPoses) pose = Mirror(pose);
  }
  if (const auto fault = data.FindFault()) file.Fail("the mesh \"" + mesh.name + "\" is unsound: " + *fault);
  return data;
}

}  // namespace quillmoor::pack
