#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A hero's five equipped skills, and the two indices that stand for its combo and its dodge.
namespace SkillIndex {
inline constexpr int NormalSkill1 = 0;
inline constexpr int NormalSkill2 = 1;
inline constexpr int FurySkill = 2;
inline constexpr int AssistSkill1 = 3;
inline constexpr int AssistSkill2 = 4;
inline constexpr int Attack = 5;
inline constexpr int Dodge = 6;
}  // namespace SkillIndex

/// Along the joystick, backwards, or up from the floor.
enum class DodgeType { Normal, Back, Floor };
ENGINE_ENUM(DodgeType, Normal, Back, Floor)

}  // namespace quillmoor
