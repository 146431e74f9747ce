/*
 * Turns scene triangles into a Detour navigation mesh and finds the walkable point nearest to a
 * place. Building chooses the box, has the polygons made and passes them to the assembling step,
 * which loading a saved graph uses too. That step checks its input, lays it out as a single tile
 * and prepares the query. A graph is handed out only after all of this has succeeded, so searches
 * need not ask whether the mesh is there.
 */
#include "engine/navigation/navigation_graph.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/navigation/private/polygon_mesh.hpp"

namespace engine {
namespace {

/// A search that needs more nodes gives the best part of the way.
constexpr int kMaxSearchNodes = 4096;

/// The half sizes of the boxes searched for the nearest polygon: nearly every point is found in the first.
constexpr Vector3 kSearchReaches[] = {{1, 2, 1}, {8, 16, 8}, {100, 100, 100}};

/// Lays a polygon mesh out as Detour's one tile.
bool InitMesh(dtNavMesh& target, const PolygonMesh& mesh, const GraphSettings& settings) {
  // `areas` serves polygons and links alike, both reading from its start, so it must be as long as
  // the longer list: 300 polygons and 2 links need 300 items.
  const std::size_t count = std::max(mesh.polygons.size(), mesh.links.size());
  const std::vector<unsigned char> areas(count, 0);
  const std::vector<unsigned short> walkFlags(count, PolygonMesh::kWalkFlag);
  const std::vector<unsigned short> linkFlags(count, PolygonMesh::kLinkFlag);
  // How far from the surface a link's end may lie and still connect. The surface stops an agent's
  // radius short of walls and drops; the defaults give 0.5 + 2 * 0.25 = 1 unit.
  const std::vector<float> linkReaches(count, settings.agentRadius + 2.0f * settings.cellSize);
  std::vector<Vector3> linkEnds;
  std::vector<unsigned char> linkDirections;
  for (const PolygonMesh::Link& link : mesh.links) {
    // Detour reads six floats for each link, the start and then the end.
    linkEnds.insert(linkEnds.end(), {link.start, link.end});
    linkDirections.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
  }

  // The casts rely on the mesh's items being laid out without gaps, as Detour expects them. Detour
  // copies the arrays into its own block, so the vectors here may end with this function. The
  // climb is at least two cell heights: a `maxClimb` of 0 with cells of 0.1 gives 0.2.
  dtNavMeshCreateParams tile{
      .verts = reinterpret_cast<const unsigned short*>(mesh.vertices.data()),
      .vertCount = static_cast<int>(mesh.vertices.size()),
      .polys = reinterpret_cast<const unsigned short*>(mesh.polygons.data()),
      .polyFlags = walkFlags.data(),
      .polyAreas = areas.data(),
      .polyCount = static_cast<int>(mesh.polygons.size()),
      .nvp = PolygonMesh::kMaxCorners,
      .detailMeshes = reinterpret_cast<const unsigned*>(mesh.details.data()),
      .detailVerts = reinterpret_cast<const float*>(mesh.detailVertices.data()),
      .detailVertsCount = static_cast<int>(mesh.detailVertices.size()),
      .detailTris = reinterpret_cast<const unsigned char*>(mesh.detailTriangles.data()),
      .detailTriCount = static_cast<int>(mesh.detailTriangles.size()),
      .offMeshConVerts = reinterpret_cast<const float*>(linkEnds.data()),
      .offMeshConRad = linkReaches.data(),
      .offMeshConFlags = linkFlags.data(),
      .offMeshConAreas = areas.data(),
      .offMeshConDir = linkDirections.data(),
      .offMeshConUserID = nullptr,
      .offMeshConCount = static_cast<int>(mesh.links.size()),
      .userId = 0,
      .tileX = 0,
      .tileY = 0,
      .tileLayer = 0,
      .bmin = {mesh.min.x, mesh.min.y, mesh.min.z},
      .bmax = {mesh.max.x, mesh.max.y, mesh.max.z},
      .walkableHeight = settings.agentHeight,
      .walkableRadius = settings.agentRadius,
      .walkableClimb = std::max(settings.maxClimb, 2.0f * settings.cellHeight),
      .cs = settings.cellSize,
      .ch = settings.cellHeight,
      .buildBvTree = true,
  };
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&tile, &data, &size)) return false;
  // On success the mesh owns `data` and frees it, as the flag says; on failure it still belongs to
  // this function.
  if (dtStatusSucceed(target.init(data, size, DT_TILE_FREE_DATA))) return true;
  dtFree(data);
  return false;
}

}  // namespace

Bounds GraphGeometry::FittedBounds(const GraphSettings& settings) const {
  if (triangles.empty()) return {};
  Vector3 min = triangles.front(), max = min;
  for (const Vector3 corner : triangles) {
    min = Min(min, corner);
    max = Max(max, corner);
  }
  // With the default settings, triangles between heights 0 and 3 give a box from -0.1 to 5.
  return Bounds::FromMinMax(min - Vector3::up * settings.cellHeight, max + Vector3::up * settings.agentHeight);
}

// Both objects are still empty here; Assemble must initialize them before the graph is used.
NavigationGraph::NavigationGraph() : mesh_(std::make_unique<dtNavMesh>()), query_(std::make_unique<dtNavMeshQuery>()) {}

NavigationGraph::~NavigationGraph() = default;

std::shared_ptr<const NavigationGraph> NavigationGraph::Build(const GraphSettings& settings, Vector3 origin,
                                                              const GraphGeometry& geometry) {
  // With a size of zero, `origin` and `boundsCenter` play no part.
  const Bounds bounds = settings.boundsSize == Vector3::zero
                            ? geometry.FittedBounds(settings)
                            : Bounds::FromCenterSize(origin + settings.boundsCenter, settings.boundsSize);
  auto mesh = PolygonMesh::Build(settings, bounds, geometry);
  if (!mesh) return nullptr;

  auto graph = Assemble(settings, std::move(*mesh));
  if (!graph) Log::Error("Cannot build a navigation graph: its polygons are too many or malformed");
  return graph;
}

std::shared_ptr<const NavigationGraph> NavigationGraph::Assemble(const GraphSettings& settings, PolygonMesh mesh) {
  // Tested before Detour sees the arrays, because Load brings in meshes from saved bytes as well.
  if (!AreUsable(settings) || !mesh.IsSound()) return nullptr;

  // The constructor is private, which rules out make_shared.
  std::shared_ptr<NavigationGraph> graph(new NavigationGraph);
  if (!InitMesh(*graph->mesh_, mesh, settings)) return nullptr;
  // The query keeps a plain pointer to the mesh. The graph owns both, and `query_`, declared
  // later, is destroyed first.
  if (dtStatusFailed(graph->query_->init(graph->mesh_.get(), kMaxSearchNodes))) return nullptr;
  graph->settings_ = settings;
  // Moved only now, since InitMesh has to read the mesh before.
  graph->source_ = std::make_unique<PolygonMesh>(std::move(mesh));
  return graph;
}

std::optional<Vector3> NavigationGraph::FindNearest(Vector3 point) const {
  const auto place = Locate(point);
  return place ? std::optional(place->point) : std::nullopt;
}

// Searches ever larger boxes and lets the result of a larger one replace that of a smaller.
std::optional<NavigationGraph::Place> NavigationGraph::Locate(Vector3 point) const {
  if (!IsNavigable(point)) return std::nullopt;

  const dtQueryFilter anything;
  std::optional<Place> nearest;
  for (const Vector3& reach : kSearchReaches) {
    Place place{};
    query_->findNearestPoly(&point.x, &reach.x, &anything, &place.polygon, &place.point.x);
    // Zero means that the box held no polygon.
    if (place.polygon == 0) continue;
    nearest = place;
    // A polygon whose box only touches the searched one may hide a nearer one just outside.
    if ((place.point - point).Flat().Magnitude() <= reach.x) break;
  }
  return nearest;
}

}  // namespace engine
