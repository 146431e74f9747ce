#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Switches other objects on and off together with itself.
class VisibilitySynchronizer : public Component {
 public:
  void Enabled() override { SetTargetsActive(true); }
  void Disabled() override { SetTargetsActive(false); }

  std::vector<Ref<SceneObject>> targets;

 private:
  void SetTargetsActive(bool active) const;
};

}  // namespace quillmoor
