/*
 * Registers HUDRoot as a component type with no described fields.
 */
#include "ui/hud/hud_root.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(HUDRoot, Component) {}

}  // namespace quillmoor
