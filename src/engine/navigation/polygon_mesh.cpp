/*
 * Makes a walkable polygon mesh out of collider triangles with Recast, and checks such meshes
 * before Detour may rely on their indices. Build first refuses settings and sizes that Recast
 * could not handle, then runs the builder's three stages in order: voxels, open ground, polygons.
 * Each stage reads what the one before it left in the builder's members. The result is copied into
 * plain arrays, to which the links are added untouched. IsSound goes the other way and tests every
 * index in those arrays.
 */
#include "engine/navigation/private/polygon_mesh.hpp"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Mesh vertices count cells in 16 bits, which end at 65535.
constexpr float kMaxCellsAcross = 65000;
// Limits the ground area, as the heightfield keeps a column for each cell: 4000 by 4000 cells just
// pass.
constexpr float kMaxCells = 16e6f;

// Outlines, in cells.
constexpr float kMaxEdgeError = 1.3f;
// With cells of 0.25, an outline edge is split beyond 12 units.
constexpr int kMaxEdgeLength = 48;
// Regions smaller than this, 20 by 20 cells, are merged into a neighbour where possible.
constexpr int kMergeRegionArea = 400;
constexpr float kHeightSampleDistance = 6.0f;

// Pairs each Recast object with its own free function, so a stage that fails and returns early
// leaks nothing.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// T must have exactly the layout of one of Recast's rows. A polygon row, for example, is six
// corners followed by six neighbours, 16 bits each, which is what PolygonMesh::Polygon holds.
template <class T>
std::vector<T> CopyOf(const void* items, int count) {
  std::vector<T> copy(count);
  // An empty array may be a null pointer, which memcpy does not allow even for zero bytes.
  if (count > 0) std::memcpy(static_cast<void*>(copy.data()), items, copy.size() * sizeof(T));
  return copy;
}

/// Recast's stages, each of which feeds the next.
class Builder {
 public:
  // Headroom is rounded up so that the agent is never given too little, and is at least the 3
  // cells Recast asks for. The climb goes to the nearest cell. With cells 0.3 high, a height of 2
  // gives 7 cells and a climb of 0.4 gives 1.
  Builder(const GraphSettings& settings, const Bounds& bounds)
      : settings_(settings),
        min_(bounds.Min()),
        max_(bounds.Max()),
        headroom_(std::max(3, Math::CeilToInt(settings.agentHeight / settings.cellHeight))),
        climb_(Math::RoundToInt(settings.maxClimb / settings.cellHeight)) {}

  // Needs at least one triangle, since it takes the address of the first corner; Build sees to
  // that. Every three vectors form a triangle, so the indices simply count up.
  bool Voxelise(std::span<const Vector3> triangles) {
    int width = 0, depth = 0;
    rcCalcGridSize(&min_.x, &max_.x, settings_.cellSize, &width, &depth);
    if (!rcCreateHeightfield(&context_, *solid_, width, depth, &min_.x, &max_.x, settings_.cellSize,
                             settings_.cellHeight)) {
      return false;
    }

    const int count = static_cast<int>(triangles.size() / 3);
    std::vector<int> indices(triangles.size());
    std::iota(indices.begin(), indices.end(), 0);
    // Only triangles within the slope limit get marked as walkable. Steeper ones keep the null
    // area but are still rasterised, so they stand in the way as obstacles.
    std::vector<unsigned char> areas(count, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context_, settings_.maxSlope, &triangles[0].x, count * 3, indices.data(), count,
                            areas.data());
    return rcRasterizeTriangles(&context_, &triangles[0].x, areas.data(), count, *solid_, climb_);
  }

  bool FindOpenGround() {
    // This filter must run first: it makes low obstacles such as kerbs walkable again, and the
    // next two then take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&context_, climb_, *solid_);
    rcFilterLedgeSpans(&context_, headroom_, climb_, *solid_);
    rcFilterWalkableLowHeightSpans(&context_, headroom_, *solid_);
    // Ground without a single walkable span counts as a failure. The radius is rounded up to whole
    // cells, so 0.5 with cells of 0.3 erodes 2 cells from every wall, and the agent's centre can
    // then walk right up to the mesh's edge.
    return rcBuildCompactHeightfield(&context_, headroom_, climb_, *solid_, *open_) && open_->spanCount > 0 &&
           rcErodeWalkableArea(&context_, Math::CeilToInt(settings_.agentRadius / settings_.cellSize), *open_);
  }

  bool TracePolygons() {
    // From square units to cells: an area of 10 with cells of 0.5 is 40 cells.
    const int minRegionCells = Math::ToInt(settings_.minRegionArea / (settings_.cellSize * settings_.cellSize));
    // The regions need the distance field, the contours need the regions, and so on. The chain
    // stops at the first stage that fails or yields nothing.
    return rcBuildDistanceField(&context_, *open_) &&
           rcBuildRegions(&context_, *open_, 0, minRegionCells, kMergeRegionArea) &&
           rcBuildContours(&context_, *open_, kMaxEdgeError, kMaxEdgeLength, *contours_) && contours_->nconts > 0 &&
           rcBuildPolyMesh(&context_, *contours_, PolygonMesh::kMaxCorners, *polygons_) && polygons_->npolys > 0 &&
           rcBuildPolyMeshDetail(&context_, *polygons_, *open_, settings_.cellSize * kHeightSampleDistance,
                                 settings_.cellHeight, *detail_);
  }

  PolygonMesh Result() const {
    PolygonMesh mesh;
    mesh.min = min_;
    mesh.max = max_;
    mesh.vertices = CopyOf<std::array<std::uint16_t, 3>>(polygons_->verts, polygons_->nverts);
    mesh.polygons = CopyOf<PolygonMesh::Polygon>(polygons_->polys, polygons_->npolys);
    mesh.details = CopyOf<PolygonMesh::Detail>(detail_->meshes, detail_->nmeshes);
    mesh.detailVertices = CopyOf<Vector3>(detail_->verts, detail_->nverts);
    mesh.detailTriangles = CopyOf<PolygonMesh::DetailTriangle>(detail_->tris, detail_->ntris);
    return mesh;
  }

 private:
  // Held by reference, so the settings must outlive the builder.
  const GraphSettings& settings_;
  Vector3 min_;
  Vector3 max_;
  int headroom_;  ///< In cells, like the climb.
  int climb_;

  // False turns off Recast's own logging and timers, so a failure shows only in the return values.
  rcContext context_{false};
  Owned<rcHeightfield> solid_{rcAllocHeightfield(), rcFreeHeightField};
  Owned<rcCompactHeightfield> open_{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
  Owned<rcContourSet> contours_{rcAllocContourSet(), rcFreeContourSet};
  Owned<rcPolyMesh> polygons_{rcAllocPolyMesh(), rcFreePolyMesh};
  Owned<rcPolyMeshDetail> detail_{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

// Lets a caller log and leave in one statement.
std::optional<PolygonMesh> Refuse(std::string_view reason) {
  Log::Error("Cannot build a navigation graph: {0}", reason);
  return std::nullopt;
}

bool IsSoundOutline(const PolygonMesh& mesh, const PolygonMesh::Polygon& polygon, std::size_t cornerCount) {
  for (std::size_t i = 0; i < cornerCount; ++i) {
    const std::uint16_t neighbour = polygon.neighbours[i];
    if (polygon.corners[i] >= mesh.vertices.size()) return false;
    if (neighbour != PolygonMesh::kNone && neighbour >= mesh.polygons.size()) return false;
  }
  return cornerCount >= 3;
}

// The corners come first among the detail vertices, so there must be at least as many. Detour
// stores both counts in a byte. The sums are widened before adding, because in 32 bits a huge
// first index could wrap round to a small one and pass.
bool IsSoundDetail(const PolygonMesh& mesh, const PolygonMesh::Detail& detail, std::size_t cornerCount) {
  constexpr std::uint32_t kMostOfEach = 255;
  if (detail.vertexCount < cornerCount || std::max(detail.vertexCount, detail.triangleCount) > kMostOfEach ||
      std::size_t{detail.firstVertex} + detail.vertexCount > mesh.detailVertices.size() ||
      std::size_t{detail.firstTriangle} + detail.triangleCount > mesh.detailTriangles.size()) {
    return false;
  }

  // Detour takes it for granted that it will find the polygon's outline among the edges.
  bool hasOutline = false;
  // The subspan relies on the range check above.
  for (const auto& triangle : std::span(mesh.detailTriangles).subspan(detail.firstTriangle, detail.triangleCount)) {
    if (std::ranges::max(triangle.corners) >= detail.vertexCount) return false;
    for (int edge = 0; edge < 3; ++edge) {
      hasOutline |= (dtGetDetailTriEdgeFlags(triangle.outlineEdges, edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
  }
  return hasOutline;
}

}  // namespace

// Every test is written so that NaN fails it. The lower limits on cell size and height also keep
// Build from dividing by zero.
bool AreUsable(const GraphSettings& settings) {
  const auto within = [](float value, float least, float most) { return value >= least && value <= most; };
  return IsNavigable(settings.boundsCenter) && IsNavigable(settings.boundsSize) &&
         within(settings.cellSize, 0.01f, 100) && within(settings.cellHeight, 0.01f, 100) &&
         within(settings.agentRadius, 0, 100) && within(settings.agentHeight, 0.01f, 100) &&
         within(settings.maxClimb, 0, 100) && within(settings.maxSlope, 0, 90) &&
         within(settings.minRegionArea, 0, kNavigationRange);
}

std::optional<PolygonMesh> PolygonMesh::Build(const GraphSettings& settings, const Bounds& bounds,
                                              const GraphGeometry& geometry) {
  if (!AreUsable(settings)) return Refuse("one of its settings is out of range");
  if (geometry.triangles.size() < 3) return Refuse("there are no colliders on its layers");
  if (!std::ranges::all_of(geometry.triangles, IsNavigable) || !IsNavigable(bounds.center)) {
    return Refuse("a position is out of range");
  }
  // These checks come before the builder exists, so that oversized bounds are refused before
  // anything is allocated for them.
  const Vector3 cells = Scale(bounds.Size(), {1 / settings.cellSize, 1 / settings.cellHeight, 1 / settings.cellSize});
  // Each axis needs one full cell: bounds 0.2 high with cells of 0.3 give 0.67 and are refused.
  if (!(std::min({cells.x, cells.y, cells.z}) >= 1)) return Refuse("its bounds are empty");
  if (std::max(cells.x, cells.z) > kMaxCellsAcross || cells.x * cells.z > kMaxCells || cells.y > RC_SPAN_MAX_HEIGHT) {
    return Refuse("its bounds are too large for its cells");
  }

  Builder builder(settings, bounds);
  if (!builder.Voxelise(geometry.triangles) || !builder.FindOpenGround() || !builder.TracePolygons()) {
    return Refuse("no walkable ground was found");
  }
  PolygonMesh mesh = builder.Result();
  for (const GraphLink& link : geometry.links) mesh.links.push_back({link.start, link.end, link.bidirectional});
  return mesh;
}

bool PolygonMesh::IsSound() const {
  // Detour keeps the top bit of a polygon's index for itself, and numbers vertices with 16 bits.
  if (polygons.empty() || polygons.size() + links.size() >= DT_EXT_LINK) return false;
  // Each link adds two vertices of its own in Detour: 65000 vertices leave room for 267 links.
  // Equal counts of details and polygons let the loop below index both with i.
  if (vertices.size() + 2 * links.size() >= kNone || details.size() != polygons.size()) return false;
  // Detour searches in steps of the mesh's width, and would never get across a box with steps of nothing.
  if (max.x - min.x < 1.0f || max.z - min.z < 1.0f) return false;
  if (!IsNavigable(min) || !IsNavigable(max) || !std::ranges::all_of(detailVertices, IsNavigable)) return false;
  if (!std::ranges::all_of(links, [](const Link& link) { return IsNavigable(link.start) && IsNavigable(link.end); })) {
    return false;
  }

  std::size_t triangleCount = 0;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const auto& corners = polygons[i].corners;
    // The first kNone ends the outline; without one, all six corners count.
    const auto cornerCount = static_cast<std::size_t>(std::ranges::find(corners, kNone) - corners.begin());
    if (!IsSoundOutline(*this, polygons[i], cornerCount) || !IsSoundDetail(*this, details[i], cornerCount))
      return false;
    triangleCount += details[i].triangleCount;
  }
  // The details must account for every triangle: two polygons with 2 and 3 triangles need exactly
  // 5.
  return triangleCount == detailTriangles.size();
}

}  // namespace engine
