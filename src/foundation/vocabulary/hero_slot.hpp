#pragma once

/// The numbers of a user's hero slots.
namespace quillmoor::HeroSlot {

inline constexpr int None = 0;
inline constexpr int Battle = 1;
inline constexpr int Assist1 = 2;
inline constexpr int Assist2 = 3;

}  // namespace quillmoor::HeroSlot
