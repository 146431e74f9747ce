#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Mesh;

namespace collision {
struct Body;
class TriangleMesh;
}  // namespace collision

/// A volume that follows its transform while it is enabled. Rays hit it; a solid one stops capsule controllers, and a
/// trigger reports what overlaps it to the components of both objects, disabled ones too, in each physics step.
/// A collider that is switched off leaves its pairs: the other side hears the exit, unless the collider was destroyed.
///
/// Sizes are in local units and may change every frame. One that is zero, negative or not finite reads back as set but
/// keeps the collider out of the world, with one logged error. A scale of zero does so silently.
class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger) { Change(isTrigger_, isTrigger); }
  Vector3 GetCenter() const { return center_; }
  void SetCenter(Vector3 center) { Change(center_, center); }

  /// In world space, also while disabled. Just the object's position when the collider has no shape.
  Bounds GetBounds();
  /// Appends its surface in world space, three corners for each triangle. Round shapes come out roughly.
  void AppendTriangles(std::vector<Vector3>& corners);
  /// True for a capsule controller and for the colliders below one.
  bool IsPartOfCharacter() const;

  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
  void TransformChanged() override { MarkStale(); }
  void ParentChanged() override { FindCarrier(); }

 protected:
  Collider();

  template <class T>
  void Change(T& field, T value) {
    field = std::move(value);
    MarkStale();
  }

  /// Gives the body its shape round `center`, in world space. False when the collider's own size is unusable.
  virtual bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) = 0;
  virtual bool IsScaledAway(Vector3 absoluteScale) const { return absoluteScale.IsExactly(Vector3::zero); }

 private:
  ENGINE_DESCRIBED(Collider);
  friend class CapsuleController;
  friend class CollisionWorld;

  void MarkStale();
  void FindCarrier();
  /// Brings the body's shape up to date. False when it has none.
  bool UpdateShape();

  bool isTrigger_ = false;
  Vector3 center_;
  std::unique_ptr<collision::Body> body_;
  bool faultLogged_ = false;
};

/// One side may be 0, which makes a flat rectangle.
class BoxCollider : public Collider {
 public:
  Vector3 GetSize() const { return size_; }
  void SetSize(Vector3 size) { Change(size_, size); }

 private:
  ENGINE_DESCRIBED(BoxCollider);
  bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) override;

  Vector3 size_ = Vector3::one;
};

/// Stays round under an uneven scale, by taking the largest.
class SphereCollider : public Collider {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, radius); }

 private:
  ENGINE_DESCRIBED(SphereCollider);
  bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) override;

  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };

  float GetRadius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, radius); }
  /// From tip to tip. Up to twice the radius it makes a sphere.
  float GetHeight() const { return height_; }
  void SetHeight(float height) { Change(height_, height); }
  Axis GetAxis() const { return axis_; }
  void SetAxis(Axis axis) { Change(axis_, axis); }

 private:
  ENGINE_DESCRIBED(CapsuleCollider);
  bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) override;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
};
ENGINE_ENUM(CapsuleCollider::Axis, X, Y, Z)

/// A mesh's triangles. It is only a surface: nothing counts as inside it, and rays pass through the back of a face.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  Ref<Mesh> GetMesh() const;
  /// The triangles are copied, so set the mesh again after editing it.
  void SetMesh(Ref<Mesh> mesh);

 private:
  ENGINE_DESCRIBED(MeshCollider);
  bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) override;
  bool IsScaledAway(Vector3 absoluteScale) const override;

  AssetRef<Mesh> mesh_;
  std::shared_ptr<collision::TriangleMesh> triangles_;
};

}  // namespace engine
