/*
 * Plans a way over a navigation graph with Detour and keeps it in a path corridor while the walker
 * moves. Plan must come first; after it, NextLeg tells where to head, MoveTo reports where the
 * walker went, and TakeLink crosses a link. A planned route with a null graph_ is a straight line,
 * so these methods test graph_ before they touch the corridor.
 */
#include "engine/navigation/route.hpp"

#include <DetourPathCorridor.h>

#include "engine/core/log.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "engine/navigation/private/polygon_mesh.hpp"

namespace engine {
namespace {

constexpr int kCorridorCapacity = 256;
// Only the first corner is steered for; the others make the remaining distance more exact.
constexpr int kCornersAhead = 4;

dtQueryFilter FilterFor(Route::Links links) {
  dtQueryFilter filter;
  if (links == Route::Links::Avoid) filter.setExcludeFlags(PolygonMesh::kLinkFlag);
  return filter;
}

Vector3 ToVector(const float* point) { return {point[0], point[1], point[2]}; }

}  // namespace

/// The next few corners, up to the first link.
struct Route::Corners {
  // Entries from count on are never filled in, hence the test of the index.
  bool StartsLink(int index) const { return index < count && (flags[index] & DT_STRAIGHTPATH_OFFMESH_CONNECTION); }

  Vector3 points[kCornersAhead];
  unsigned char flags[kCornersAhead];
  dtPolyRef polygons[kCornersAhead];
  int count;
};

Route::Route(Links links) : links_(links) {}

Route::~Route() = default;

void Route::Plan(Vector3 from, Vector3 goal) {
  Clear();
  if (!IsNavigable(from) || !IsNavigable(goal)) return Log::Error("Cannot plan a path: a position is out of range");
  // Set before the graph is looked up, because a straight way counts as a plan too.
  planned_ = true;
  revision_ = Pathfinder::Revision();
  position_ = from;
  goal_ = goal;

  graph_ = Pathfinder::GraphNear(from);
  const auto start = graph_ ? graph_->Locate(from) : std::nullopt;
  if (!start) return graph_.reset();
  // A goal with no place on the graph is replaced by the start, so the route ends where it begins.
  auto end = graph_->Locate(goal).value_or(*start);

  // The corridor must keep one place free.
  dtPolyRef polygons[kCorridorCapacity - 1] = {start->polygon};
  int count = 0;
  const dtQueryFilter filter = FilterFor(links_);
  graph_->query_->findPath(start->polygon, end.polygon, &start->point.x, &end.point.x, &filter, polygons, &count,
                           std::ssize(polygons));
  // When the search finds nothing, the path is still the start polygon that the array was filled
  // with.
  count = std::max(count, 1);
  // The search stopped short of the goal, so the end moves to the point of the last polygon
  // reached that is closest to the goal.
  if (polygons[count - 1] != end.polygon) {
    graph_->query_->closestPointOnPoly(polygons[count - 1], &goal.x, &end.point.x, nullptr);
  }

  if (!corridor_) {
    corridor_ = std::make_unique<dtPathCorridor>();
    corridor_->init(kCorridorCapacity);
  }
  // The reset sets the walker's position, which setCorridor leaves alone; it sets only the path
  // and the target.
  corridor_->reset(start->polygon, &start->point.x);
  corridor_->setCorridor(&end.point.x, polygons, count);
}

void Route::Clear() {
  planned_ = false;
  // The corridor is kept for the next plan. Its old content is not read while graph_ is null.
  graph_.reset();
}

bool Route::IsOutdated() const { return planned_ && revision_ != Pathfinder::Revision(); }

Route::Corners Route::FindCorners() const {
  Corners corners;
  const dtQueryFilter filter = FilterFor(links_);
  corners.count = corridor_->findCorners(&corners.points[0].x, corners.flags, corners.polygons, kCornersAhead,
                                         graph_->query_.get(), &filter);
  return corners;
}

Route::Leg Route::NextLeg() const {
  if (!graph_) return {goal_, (goal_ - position_).Flat().Magnitude()};

  const Corners corners = FindCorners();
  const Vector3 end = ToVector(corridor_->getTarget());
  Leg leg{corners.count > 0 ? corners.points[0] : end, 0.0f, corners.StartsLink(0)};
  Vector3 from = ToVector(corridor_->getPos());
  for (const Vector3 corner : std::span(corners.points, corners.count)) {
    // From (0, 0, 0) over corners (3, 0, 4) and (3, 0, 10), this adds 5 and then 6. What lies
    // beyond the last corner is added as a straight line.
    leg.remaining += (corner - std::exchange(from, corner)).Flat().Magnitude();
  }
  leg.remaining += (end - from).Flat().Magnitude();
  return leg;
}

Vector3 Route::MoveTo(Vector3 position) {
  // A position out of range leaves the walker where it last was.
  if (!IsNavigable(position)) return position_;
  if (!graph_) return position_ = position;

  const dtQueryFilter filter = FilterFor(links_);
  corridor_->movePosition(&position.x, graph_->query_.get(), &filter);
  return position_ = ToVector(corridor_->getPos());
}

std::optional<GraphLink> Route::TakeLink() {
  if (!graph_) return std::nullopt;
  const Corners corners = FindCorners();
  GraphLink link;
  dtPolyRef ends[2];
  const bool taken =
      corners.StartsLink(0) &&
      corridor_->moveOverOffmeshConnection(corners.polygons[0], ends, &link.start.x, &link.end.x, graph_->query_.get());
  return taken ? std::optional(link) : std::nullopt;
}

}  // namespace engine
