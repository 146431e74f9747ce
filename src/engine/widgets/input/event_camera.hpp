#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/geometry.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

class Camera;

/// What an event camera finds under a finger.
enum class Picking {
  Widgets2D,  ///< The `FlatCollider` that is foremost by panel depth and widget depth.
  Widgets3D,  ///< The same among physics colliders.
  World,      ///< The nearest physics collider.
};
ENGINE_ENUM(Picking, Widgets2D, Widgets3D, World)

struct TouchHit {
  Ref<SceneObject> object;
  Vector3 point;  ///< In the world.
};

/// Where a ray meets the x-y plane of `space`, in that space; none when it points away.
std::optional<Vector2> IntersectPlaneOf(const Transform& space, const Ray& ray);

/// Makes what the camera on its object sees touchable. Cameras drawn later are asked first.
class EventCamera : public Component {
 public:
  /// Fills `cameras` with the enabled ones, in the order they are asked. The list keeps its memory, so that asking
  /// every frame allocates nothing.
  static void All(std::vector<Ref<EventCamera>>& cameras);
  /// The enabled one that is asked first.
  static Ref<EventCamera> First();
  /// The first whose camera draws `layer`.
  static Ref<EventCamera> ForLayer(int layer);

  Ref<Camera> GetCamera() const;
  bool Is2D() const { return picking == Picking::Widgets2D; }
  /// Clipped parts and panels that are faded out are not hit.
  std::optional<TouchHit> Pick(Vector2 screenPosition) const;

  Picking picking = Picking::Widgets2D;
  /// Of the layers that the camera draws, those that take touches.
  LayerMask eventReceiverMask = LayerMask::All();

 protected:
  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
