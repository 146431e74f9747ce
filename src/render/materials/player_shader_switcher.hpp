#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On a hero's model: gives its materials the shaders and render queues for the place where the model is shown.
class PlayerShaderSwitcher : public Component {
 public:
  enum class Type { Normal, Login, UI, Battle };

  void Created() override;

  Type type = Type::Normal;
};

ENGINE_ENUM(PlayerShaderSwitcher::Type, Normal, Login, UI, Battle)

}  // namespace quillmoor
