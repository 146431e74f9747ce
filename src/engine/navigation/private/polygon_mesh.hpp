#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/navigation_graph.hpp"

namespace engine {

/// The plain arrays between Recast, which makes them, and Detour, which searches them. Graphs are saved in this form
/// because, unlike Detour's own, every index in it can be checked.
struct PolygonMesh {
  static constexpr int kMaxCorners = 6;
  static constexpr std::uint16_t kNone = 0xFFFF;

  /// What a search may cross.
  static constexpr std::uint16_t kWalkFlag = 1;
  static constexpr std::uint16_t kLinkFlag = 2;

  struct Polygon {
    std::array<std::uint16_t, kMaxCorners> corners;     ///< Filled up with `kNone`.
    std::array<std::uint16_t, kMaxCorners> neighbours;  ///< Across each edge; `kNone` at a wall.
  };

  /// The triangles that give one polygon its heights. Its first vertices are the polygon's corners.
  struct Detail {
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
    std::uint32_t firstTriangle;
    std::uint32_t triangleCount;
  };

  struct DetailTriangle {
    std::array<std::uint8_t, 3> corners;
    std::uint8_t outlineEdges;  ///< Two bits for each edge.
  };

  struct Link {
    Vector3 start;
    Vector3 end;
    std::uint32_t bidirectional;
  };

  /// Logs an error and gives none when the build fails.
  static std::optional<PolygonMesh> Build(const GraphSettings& settings, const Bounds& bounds,
                                          const GraphGeometry& geometry);

  /// True when every number is usable and every index is in range.
  bool IsSound() const;

  Vector3 min;
  Vector3 max;
  std::vector<std::array<std::uint16_t, 3>> vertices;  ///< In cells from `min`.
  std::vector<Polygon> polygons;
  std::vector<Detail> details;  ///< One for each polygon.
  std::vector<Vector3> detailVertices;
  std::vector<DetailTriangle> detailTriangles;
  std::vector<Link> links;
};

/// Coordinates and lengths beyond this are refused; floats are too coarse out there to walk on.
inline constexpr float kNavigationRange = 1e6f;

inline bool IsNavigable(Vector3 point) { return point.SqrMagnitude() <= kNavigationRange * kNavigationRange; }

bool AreUsable(const GraphSettings& settings);

}  // namespace engine
