#pragma once

#include "engine/scene/component.hpp"

namespace engine {

/// The ear for positioned sounds. Of several, the one enabled last hears; with none, the ear stays where it was.
class SpatialListener : public Component {
 public:
  static Ref<SpatialListener> Current();

  void Enabled() override;
  void Disabled() override;
};

/// Does nothing. Scenes put it on their cameras, and the game switches it, without any effect on what is heard.
class AudioListener : public Component {};

}  // namespace engine
