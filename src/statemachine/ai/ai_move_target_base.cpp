/*
 * Registers the base type of move targets, without any fields.
 */
#include "statemachine/ai/ai_move_target_base.hpp"

#include "engine/core/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(AIMoveTargetBase, Component) {}

}  // namespace quillmoor
