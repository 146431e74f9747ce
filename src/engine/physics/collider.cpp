/*
 * Keeps each collider's collision body in step with its transform and its own sizes, and registers
 * that body with the collision world. Changes through the setters or the transform just mark the
 * body stale. UpdateShape does the work later: it asks the type's Place for a world-space shape,
 * then derives the bounds and checks their range. GetBounds and AppendTriangles run that update
 * themselves, so they need no registration first.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/physics/capsule_controller.hpp"
#include "engine/physics/private/collision_world.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

using namespace collision;

Collider::Collider() : body_(std::make_unique<Body>(*this)) {}

// Defined here because the header only forward-declares Body, and unique_ptr needs the complete
// type to delete it.
Collider::~Collider() = default;

void Collider::Enabled() {
  FindCarrier();
  CollisionWorld::Instance().Enter(*body_);
}

void Collider::Disabled() { CollisionWorld::Instance().Leave(*body_); }

void Collider::Destroyed() { CollisionWorld::Instance().Forget(*body_); }

void Collider::MarkStale() { CollisionWorld::Instance().MarkStale(*body_); }

// Starts at the collider's own object and does not stop at the first controller, so with nested
// controllers the topmost one becomes the carrier.
void Collider::FindCarrier() {
  body_->carrier = nullptr;
  for (Ref<Transform> level = GetTransform(); level; level = level->GetParent()) {
    if (const auto controller = level->GetComponent<CapsuleController>()) body_->carrier = controller;
  }
}

bool Collider::IsPartOfCharacter() const { return static_cast<bool>(GetComponentInParent<CapsuleController>()); }

bool Collider::UpdateShape() {
  const Transform& transform = GetTransform();
  // Read first, whatever follows: a transform reports only the changes that come after a read.
  const Vector3 center = transform.TransformPoint(center_);
  const Vector3 scale = Abs(transform.GetWorldScale());
  // Leaves before the fault check, so a vanished scale logs nothing and does not touch
  // faultLogged_.
  if (IsScaledAway(scale)) return false;

  bool usable = Place(*body_, center, scale);
  if (usable) {
    body_->bounds = body_->mesh ? body_->mesh->GetBounds() : BoundsOf(body_->shape);
    usable = IsInRange(body_->bounds.center) && IsInRange(body_->bounds.extents);
  }
  // The exchange stores the new state and tests the old one, so a run of bad updates logs once,
  // and a good update in between arms the message again.
  if (!std::exchange(faultLogged_, !usable) && !usable) {
    Log::Error("The {0} of {1} is ignored: its size or position is zero, negative or out of range", GetType().name,
               GetName());
  }
  return usable;
}

Bounds Collider::GetBounds() { return UpdateShape() ? body_->bounds : Bounds{GetTransform().GetPosition(), {}}; }

void Collider::AppendTriangles(std::vector<Vector3>& corners) {
  if (!UpdateShape()) return;
  body_->AnyPiece(body_->bounds, [&](const Convex& piece) {
    Triangulate(piece, corners);
    return false;
  });
}

bool BoxCollider::Place(Body& body, Vector3 center, Vector3 absoluteScale) {
  const Transform& transform = GetTransform();
  body.shape =
      Box{center, {transform.Right(), transform.Up(), transform.Forward()}, Scale(size_, absoluteScale) * 0.5f};
  const float faceArea = size_.x * size_.y + size_.y * size_.z + size_.z * size_.x;
  // A size of (2, 0, 3) gives a face area of 6 and passes as a flat rectangle; (2, 0, 0) gives 0
  // and is refused. A NaN fails one of the two comparisons.
  return std::min({size_.x, size_.y, size_.z}) >= 0.0f && faceArea > 0.0f;
}

bool SphereCollider::Place(Body& body, Vector3 center, Vector3 absoluteScale) {
  body.shape = Capsule{center, center, radius_ * std::max({absoluteScale.x, absoluteScale.y, absoluteScale.z})};
  return radius_ > 0.0f;
}

bool CapsuleCollider::Place(Body& body, Vector3 center, Vector3 absoluteScale) {
  const int axis = static_cast<int>(axis_);
  Vector3 direction;
  direction[axis] = 1.0f;
  // With the Y axis, radius 0.5, height 2 and scale (2, 3, 1), the girth is 2, so the world radius
  // is 1 and the height 6.
  const float girth = std::max(absoluteScale[(axis + 1) % 3], absoluteScale[(axis + 2) % 3]);
  body.shape = Capsule::Around(center, GetTransform().TransformDirection(direction), radius_ * girth,
                               height_ * absoluteScale[axis]);
  return radius_ > 0.0f && height_ > 0.0f;
}

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

Ref<Mesh> MeshCollider::GetMesh() const { return mesh_; }

void MeshCollider::SetMesh(Ref<Mesh> mesh) {
  triangles_.reset();
  Change(mesh_, AssetRef<Mesh>(mesh));
}

// One flattened axis is enough here, unlike in the base class, because it makes the determinant
// zero. Mirroring passes.
bool MeshCollider::IsScaledAway(Vector3) const { return !std::isnormal(GetTransform().LocalToWorld().Determinant()); }

bool MeshCollider::Place(Body& body, Vector3, Vector3) {
  if (!triangles_ && mesh_) triangles_ = TriangleMesh::Build(mesh_->Data().positions, mesh_->Data().indices);
  if (!triangles_) return false;
  // The centre is applied in local space, inside the matrix, so the world-space centre that was
  // passed in is not needed.
  triangles_->Place(GetTransform().LocalToWorld() * Matrix4::Translation(GetCenter()));
  body.mesh = triangles_;
  return true;
}

ENGINE_TYPE(Collider, Component) {
  type.Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &Collider::center_)
      .Message("Animated", &Collider::MarkStale);
}
ENGINE_TYPE(BoxCollider, Collider) { type.Field("size", &BoxCollider::size_); }
ENGINE_TYPE(SphereCollider, Collider) { type.Field("radius", &SphereCollider::radius_); }
ENGINE_TYPE(MeshCollider, Collider) { type.Field("mesh", &MeshCollider::mesh_); }

ENGINE_TYPE(CapsuleCollider, Collider) {
  type.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("axis", &CapsuleCollider::axis_);
}

}  // namespace engine
