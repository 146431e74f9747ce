#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

enum class StatusEffectType { Buff = 1, Debuff };
ENGINE_ENUM(StatusEffectType, Buff, Debuff)

/// What kind of state a character has just entered; 0 for all but attacks.
enum class StateFlag { AttackState = 1 };
ENGINE_ENUM(StateFlag, AttackState)
ENGINE_FLAGS(StateFlag)

}  // namespace quillmoor
