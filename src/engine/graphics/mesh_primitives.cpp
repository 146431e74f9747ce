/*
 * Builds the six built-in meshes in code and hands them out by enumerator or by name. Flat shapes
 * are put together from squares; round ones start as an outline of rings that Lathe turns about
 * the y axis. Mesh::BuiltIn builds a shape at its first request and keeps it in a static array, so
 * later requests share one object.
 */
#include <algorithm>
#include <span>

#include "engine/assets/asset_loader.hpp"
#include "engine/graphics/mesh.hpp"

namespace engine {
namespace {

constexpr std::uint32_t kSegments = 20;  ///< Around the axis of a round shape.
constexpr int kRingsPerQuarter = 5;

void AddVertex(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  mesh.uvs2.push_back(uv);
}

void AddSquare(MeshData& mesh, Vector3 center, Vector3 normal, Vector3 up, float side) {
  const Vector3 right = Cross(normal, up);
  // AddQuad takes the index that the first of the four coming vertices will have, so it must run
  // before they are added. The uv order below goes clockwise as seen from the front.
  mesh.AddQuad(static_cast<std::uint32_t>(mesh.positions.size()));
  for (const Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    AddVertex(mesh, center + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * side, normal, uv);
  }
}

MeshData Square(Vector3 normal, Vector3 up, float side) {
  MeshData mesh;
  AddSquare(mesh, Vector3::zero, normal, up, side);
  return mesh;
}

MeshData Cube() {
  MeshData mesh;
  for (const Vector3 normal : {Vector3::back, Vector3::right, Vector3::forward, Vector3::left}) {
    AddSquare(mesh, normal * 0.5f, normal, Vector3::up, 1);
  }
  // Vector3::up cannot be the up direction here: its cross product with a parallel normal is zero,
  // and the square would collapse to a line.
  for (const Vector3 normal : {Vector3::up, Vector3::down}) AddSquare(mesh, normal * 0.5f, normal, Vector3::forward, 1);
  return mesh;
}

/// A point of an outline: x is the distance from the axis, y the height.
struct Ring {
  Vector2 position;
  Vector2 normal;
};

/// Turns an outline, given from the bottom up, about the y axis.
MeshData Lathe(std::span<const Ring> outline) {
  MeshData mesh;
  for (const Ring& ring : outline) {
    const float v = Math::InverseLerp(outline.front().position.y, outline.back().position.y, ring.position.y);
    // Column 20 lies where column 0 does but has u = 1 instead of 0, so the texture does not run
    // backwards across the seam. A ring thus has 21 vertices, the stride behind `low` and `high`.
    for (std::uint32_t segment = 0; segment <= kSegments; ++segment) {
      const float u = static_cast<float>(segment) / kSegments;
      const Vector3 outwards{std::cos(u * 2 * Math::kPi), 0, std::sin(u * 2 * Math::kPi)};
      AddVertex(mesh, (outwards * ring.position.x).WithY(ring.position.y),
                (outwards * ring.normal.x).WithY(ring.normal.y), {u, v});
    }
  }
  for (std::uint32_t ring = 0; ring + 1 < outline.size(); ++ring) {
    // Two rings share a place at the cylinder's rims, for a hard edge, and at the sphere's
    // equator. The band between them would have no area.
    if (outline[ring].position == outline[ring + 1].position) continue;
    for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
      const std::uint32_t low = ring * (kSegments + 1) + segment;
      const std::uint32_t high = low + kSegments + 1;
      // At a pole one ring shrinks to a point, and the triangle with two corners there is left
      // out. A polar band so has 20 triangles instead of 40.
      if (outline[ring + 1].position.x > kVectorTolerance)
        mesh.indices.insert(mesh.indices.end(), {low, high, high + 1});
      if (outline[ring].position.x > kVectorTolerance)
        mesh.indices.insert(mesh.indices.end(), {high + 1, low + 1, low});
    }
  }
  return mesh;
}

/// Two half spheres, `gap` apart.
MeshData Capsule(float gap) {
  std::vector<Ring> outline;
  for (const int half : {-1, 0}) {
    for (int ring = 0; ring <= kRingsPerQuarter; ++ring) {
      // Half -1 with ring 2 gives (-1 + 0.4) * 90 = -54 degrees. The halves run from -90 to 0 and
      // from 0 to 90, so the outline goes from the bottom up, as Lathe needs.
      const float latitude = (half + static_cast<float>(ring) / kRingsPerQuarter) * Math::kPi / 2;
      const Vector2 normal{std::cos(latitude), std::sin(latitude)};
      outline.push_back({normal * 0.5f + Vector2::up * ((half + 0.5f) * gap), normal});
    }
  }
  return Lathe(outline);
}

MeshData Cylinder() {
  const Ring outline[] = {{{0, -1}, Vector2::down},    {{0.5f, -1}, Vector2::down}, {{0.5f, -1}, Vector2::right},
                          {{0.5f, 1}, Vector2::right}, {{0.5f, 1}, Vector2::up},    {{0, 1}, Vector2::up}};
  return Lathe(outline);
}

MeshData Build(Primitive primitive) {
  switch (primitive) {
    case Primitive::Cube: return Cube();
    case Primitive::Sphere: return Capsule(0);
    case Primitive::Capsule: return Capsule(1);
    case Primitive::Cylinder: return Cylinder();
    case Primitive::Quad: return Square(Vector3::back, Vector3::up, 1);
    case Primitive::Plane: return Square(Vector3::up, Vector3::forward, 10);
  }
  return {};
}

}  // namespace

ENGINE_BUILT_IN_ASSETS(Mesh) {
  // The order must match Primitive, since the position found is cast to it: "capsule" at 2 becomes
  // Primitive::Capsule. An unknown name gives null.
  constexpr std::string_view kNames[] = {"cube", "sphere", "capsule", "cylinder", "quad", "plane"};
  const auto found = std::ranges::find(kNames, name);
  return found != std::end(kNames) ? &Mesh::BuiltIn(static_cast<Primitive>(found - kNames)) : nullptr;
}

Mesh& Mesh::BuiltIn(Primitive primitive) {
  // Plane sets the size, so it must stay the last enumerator; `at` throws std::out_of_range for a
  // value beyond it.
  static auto& meshes = *new std::array<AssetRef<Mesh>, ToUnderlying(Primitive::Plane) + 1>;
  auto& mesh = meshes.at(ToUnderlying(primitive));
  if (!mesh) {
    mesh = MakeAsset<Mesh>(Build(primitive));
    mesh->SetName(EnumName(primitive));
  }
  return *mesh;
}

}  // namespace engine
