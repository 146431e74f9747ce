#pragma once

#include <span>

#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

/// A 2D box collider: a rectangle in its object's x-y plane that catches touches and nothing else.
class FlatCollider : public Component {
 public:
  /// The enabled ones, oldest first. Good until one is switched.
  static std::span<const Ref<FlatCollider>> All();

  Area GetArea() const { return Area::Around(offset, size); }

  Vector2 offset;
  Vector2 size{100, 100};

 protected:
  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
