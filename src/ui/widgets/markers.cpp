/*
 * Registers three marker components with the engine; only the fade tag describes a field.
 */
#include "ui/widgets/markers.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(Tab, Component) {}
ENGINE_TYPE(UIFadeAnimationTag, Component) { type.Field("indecisive", &UIFadeAnimationTag::indecisive); }
ENGINE_TYPE(UIIgnoreOnCalcBounds, Component) {}

}  // namespace quillmoor
