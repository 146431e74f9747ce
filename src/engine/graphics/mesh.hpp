#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/graphics/gpu_copy.hpp"

namespace engine {

struct BoneWeights {
  std::array<std::uint8_t, 4> bones{};
  std::array<float, 4> weights{};  ///< They add up to 1.
};

/// A run of a mesh's indices, drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// Triangles, clockwise as seen from the front. Each list of vertex attributes is empty or as long as `positions`.
struct MeshData {
  static constexpr std::size_t kMostBones = 64;

  /// Empties every list and keeps its memory.
  void Clear();
  /// Adds the two triangles of four vertices that run clockwise from `firstVertex`.
  void AddQuad(std::uint32_t firstVertex);
  /// What makes this data unfit to draw; none when it is sound.
  std::optional<std::string> FindFault() const;

  /// The form that bundles hold. Decoding throws std::invalid_argument for damaged bytes and unsound data.
  std::string Encode() const;
  static MeshData Decode(std::string_view bytes);

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Vector2> uvs2;    ///< Lightmaps use these.
  std::vector<Color32> colors;  ///< White when absent.
  std::vector<Vector4> extras;  ///< Free for a shader's own use, as `aExtra`.
  std::vector<BoneWeights> boneWeights;
  std::vector<Matrix4> bindPoses;  ///< For each bone, from the mesh's space to the bone's.
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> subMeshes;  ///< When empty, all indices form one.
};

/// Centred on the origin. The cube, sphere and quad (which faces -z) measure 1; the cylinder and the capsule are 1 wide
/// and 2 high; the plane faces up and measures 10.
enum class Primitive { Cube, Sphere, Capsule, Cylinder, Quad, Plane };
ENGINE_ENUM(Primitive, Cube, Sphere, Capsule, Cylinder, Quad, Plane)

class Mesh : public Asset {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) : data_(std::move(data)) {}

  /// Shared; not to be edited.
  static Mesh& BuiltIn(Primitive primitive);

  const MeshData& Data() const { return data_; }
  /// Changes show from the next draw on. Ask again for each batch of changes.
  MeshData& Edit();

  const Bounds& GetBounds() const;
  int SubMeshCount() const { return data_.subMeshes.empty() ? 1 : static_cast<int>(data_.subMeshes.size()); }
  /// An index past the end gives the last one.
  SubMesh GetSubMesh(int index) const;

  mutable GpuSlot gpu;

 private:
  MeshData data_;
  mutable std::optional<Bounds> bounds_;
};

}  // namespace engine
