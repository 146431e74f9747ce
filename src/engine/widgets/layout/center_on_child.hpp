#pragma once

#include "engine/core/delegate.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class ScrollView;

/// Makes the scroll view at or above its object come to rest with one of the object's children in the middle.
class CenterOnChild : public Component {
 public:
  /// Glides to the active child that is nearest to where the view's momentum would have taken it.
  void Recenter();
  void CenterOn(Transform& child);
  Ref<SceneObject> GetCenteredObject() const { return centered_; }

  Delegate<void(Ref<SceneObject>)> onCenter;  ///< A child has been chosen.
  Delegate<void()> onFinished;                ///< The glide to it has ended.

 protected:
  void Enabled() override { pending_ = true; }
  void LateTick() override;
  void Disabled() override;

 private:
  Ref<ScrollView> Attach();
  /// The move that would centre `child`.
  static Vector2 OffsetTo(const ScrollView& view, const Transform& child);

  Ref<SceneObject> centered_;
  bool pending_ = false;  ///< The first centring waits until layouts have placed the children.
};

}  // namespace engine
