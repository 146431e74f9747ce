/*
 * Keeps a mesh's vertex, index, sub-mesh and bone lists, and packs them into one block of bytes.
 * Encode writes each list as a 32-bit count and its raw elements; Decode reads them back in the
 * same order, through ForEachList, and rejects what FindFault objects to. Changes go through
 * Mesh::Edit, which marks the graphics copy as stale and drops the cached bounds.
 */
#include "engine/graphics/mesh.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/assets/asset_loader.hpp"

namespace engine {
namespace {

/// Visits the lists of a `MeshData`, const or not, in the order of the encoded form.
void ForEachList(auto& data, auto visit) {
  // The order is part of the stored format: moving, adding or removing a list makes meshes already
  // encoded unreadable.
  visit(data.positions);
  visit(data.normals);
  visit(data.uvs);
  visit(data.uvs2);
  visit(data.colors);
  visit(data.extras);
  visit(data.boneWeights);
  visit(data.bindPoses);
  visit(data.indices);
  visit(data.subMeshes);
}

/// Takes `size` bytes off the front.
std::string_view Take(std::string_view& bytes, std::size_t size) {
  if (size > bytes.size()) throw std::invalid_argument("it is cut short");
  const auto taken = bytes.substr(0, size);
  bytes.remove_prefix(size);
  return taken;
}

}  // namespace

ENGINE_TYPE(Mesh, Asset) {}

ENGINE_ASSET_LOADER(Mesh) {
  try {
    // The right side of an assignment is evaluated first, so a damaged file throws before Edit
    // touches the mesh.
    asset.Edit() = MeshData::Decode(input.Bytes());
  } catch (const std::invalid_argument& error) {
    input.Data().Fail(std::string("the mesh is damaged: ") + error.what());
  }
}

void MeshData::Clear() {
  ForEachList(*this, [](auto& list) { list.clear(); });
}

void MeshData::AddQuad(std::uint32_t firstVertex) {
  // Two triangles share the diagonal: a first vertex of 4 adds 4, 5, 6 and 6, 7, 4. The caller
  // adds the four vertices itself, in order around the edge.
  for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(firstVertex + corner);
}

std::optional<std::string> MeshData::FindFault() const {
  for (const auto size : {normals.size(), uvs.size(), uvs2.size(), colors.size(), extras.size(), boneWeights.size()}) {
    if (size != 0 && size != positions.size()) return "its vertex lists differ in length";
  }
  if (!std::ranges::all_of(positions, &Vector3::IsFinite)) return "a position is not finite";
  if (indices.size() % 3 != 0) return "its indices are not whole triangles";
  if (!indices.empty() && std::ranges::max(indices) >= positions.size()) return "an index names no vertex";
  for (const SubMesh& subMesh : subMeshes) {
    // Widened before adding, as two large 32-bit numbers could wrap round to a small sum and pass.
    if (std::size_t{subMesh.firstIndex} + subMesh.indexCount > indices.size()) return "a sub-mesh runs past the end";
  }
  if (bindPoses.size() > kMostBones) return "it has more than " + std::to_string(kMostBones) + " bones";
  for (const BoneWeights& vertex : boneWeights) {
    if (std::ranges::max(vertex.bones) >= bindPoses.size()) return "a vertex names no bone";
  }
  return std::nullopt;
}

std::string MeshData::Encode() const {
  std::string bytes;
  ForEachList(*this, [&](const auto& list) {
    const auto count = static_cast<std::uint32_t>(list.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    if (count > 0) bytes.append(reinterpret_cast<const char*>(list.data()), count * sizeof list[0]);
  });
  return bytes;
}

MeshData MeshData::Decode(std::string_view bytes) {
  MeshData data;
  ForEachList(data, [&](auto& list) {
    std::uint32_t count = 0;
    std::memcpy(&count, Take(bytes, sizeof count).data(), sizeof count);
    // Taken before the resize, so a damaged count fails here instead of reserving memory for
    // elements that are not there.
    const auto elements = Take(bytes, count * sizeof list[0]);
    list.resize(count);
    if (count > 0) std::memcpy(list.data(), elements.data(), elements.size());
  });
  if (const auto fault = data.FindFault()) throw std::invalid_argument(*fault);
  return data;
}

MeshData& Mesh::Edit() {
  // This happens at the call, not at the write. Writing through a reference kept beyond the next
  // GetBounds leaves the cached bounds wrong, so call Edit again for later changes.
  gpu.stale = true;
  bounds_.reset();
  return data_;
}

const Bounds& Mesh::GetBounds() const {
  if (bounds_) return *bounds_;
  // Starts from a vertex, as starting from zero would pull the origin into the bounds: x values of
  // 3 and 5 give 3 to 5. An empty mesh gets a point at the origin.
  Vector3 min = data_.positions.empty() ? Vector3::zero : data_.positions.front();
  Vector3 max = min;
  for (const Vector3& position : data_.positions) {
    min = Min(min, position);
    max = Max(max, position);
  }
  return bounds_.emplace(Bounds::FromMinMax(min, max));
}

SubMesh Mesh::GetSubMesh(int index) const {
  // Without sub-meshes the whole index list counts as one. Otherwise the index is clamped: of two,
  // -1 gives the first and 5 the second.
  if (data_.subMeshes.empty()) return {0, static_cast<std::uint32_t>(data_.indices.size())};
  return data_.subMeshes[std::clamp(index, 0, SubMeshCount() - 1)];
}

}  // namespace engine
