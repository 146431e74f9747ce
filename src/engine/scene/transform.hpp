#pragma once

#include "engine/core/math/matrix.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class Space { Self, World };

/// Which pose stays the same when a transform gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// The pose of a scene object and its place in the hierarchy. World values are worked out on demand and cached.
/// A position, rotation or scale that is not finite is refused with a logged error.
class Transform final : public Component {
 public:
  Vector3 GetLocalPosition() const { return localPosition_; }
  Quaternion GetLocalRotation() const { return localRotation_; }
  Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
  Vector3 GetLocalScale() const { return localScale_; }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  void SetLocalScale(Vector3 scale);
  void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

  Vector3 GetPosition() const { return LocalToWorld().ExtractPosition(); }
  Quaternion GetRotation() const { return Resolved().rotation_; }
  Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  /// Approximate below a rotated, unevenly scaled parent.
  Vector3 GetWorldScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
  void SetPose(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return GetRotation() * Vector3::forward; }
  Vector3 Right() const { return GetRotation() * Vector3::right; }
  Vector3 Up() const { return GetRotation() * Vector3::up; }
  /// A zero direction changes nothing.
  void SetForward(Vector3 direction, Vector3 up = Vector3::up);
  void LookAt(Vector3 point, Vector3 up = Vector3::up) { SetForward(point - GetPosition(), up); }

  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Vector3 eulerAngles, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  /// Turns about a world axis through `point`, moving as well as rotating.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  const Matrix4& LocalToWorld() const { return Resolved().localToWorld_; }
  Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Directions are rotated only; vectors are scaled too.
  Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return GetRotation().Inverse() * world; }
  Vector3 TransformVector(Vector3 local) const { return LocalToWorld().TransformVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const;

  /// Differs from an earlier reading whenever the world pose may have changed in between.
  std::uint32_t Revision() const { return Resolved().revision_; }

  Ref<Transform> GetParent() const { return parent_; }
  Transform& GetRoot();
  /// Appends this to the parent's children; none makes it a root of its scene. A parent that lies below this
  /// transform, or a move into or out of a template, is refused with a logged error.
  void SetParent(Ref<Transform> parent, Keep keep = Keep::WorldPose);

  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws `std::out_of_range`.
  Ref<Transform> GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  /// A snapshot, safe to walk while the hierarchy changes.
  std::vector<Ref<Transform>> GetChildren() const { return {children_.begin(), children_.end()}; }
  /// A view of the live list: not for loops that call game code.
  std::span<Transform* const> Children() const { return children_; }
  /// A direct child by name, or a deeper one by path ("Arm/Hand"), inactive ones too. The empty path is this one.
  Ref<Transform> Find(std::string_view path);
  /// True also for the ancestor itself.
  bool IsChildOf(const Transform& ancestor) const;

  int GetSiblingIndex() const;
  /// Clamped to the list of siblings.
  void SetSiblingIndex(int index);

 private:
  friend class Instantiator;
  friend class Scene;
  friend class SceneObject;

  const Transform& Resolved() const {
    if (stale_) Resolve();
    return *this;
  }
  void Resolve() const;
  void MarkStale();
  bool Accepts(bool finite, const char* what) const;

  std::vector<Transform*>* Siblings() const;
  /// Leaves the parent's children or the scene's roots, and joins those of `parent` or else of `scene`.
  void Relink(Transform* parent, Scene* scene);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Matrix4 localToWorld_;
  mutable Quaternion rotation_;
  mutable std::uint32_t revision_ = 0;
  mutable bool stale_ = true;  ///< When set, it is set in all descendants too.
};

}  // namespace engine
