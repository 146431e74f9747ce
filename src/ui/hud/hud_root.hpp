#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Marks the object under which HUD widgets are created.
class HUDRoot : public Component {
 public:
  /// That of the root created last.
  static inline Ref<SceneObject> go;

  void Created() override { go = GetObject(); }
};

}  // namespace quillmoor
