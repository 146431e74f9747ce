#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A slot of the input manager's key table. The gaps are unused slots.
enum class BattleKeyType {
  Attack = 5,
  Skill1 = 8,
  Skill2 = 9,
  Skill3 = 10,
  Dodge = 11,
  Move = 13,
  Skill4 = 14,
  Fury = 15,
  Skill5 = 16,
  KeyCount = 17,  ///< Not a key: the length of the table.
};
ENGINE_ENUM(BattleKeyType, Attack, Skill1, Skill2, Skill3, Dodge, Move, Skill4, Fury, Skill5, KeyCount)

}  // namespace quillmoor
