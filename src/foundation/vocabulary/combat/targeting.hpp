#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The factions as designers pick them. None is nobody's friend or foe.
enum class FactionEnum { None, PlayerA, PlayerB, Monster };
ENGINE_ENUM(FactionEnum, None, PlayerA, PlayerB, Monster)

/// The factions as characters carry them: plain numbers, since tables and servers may use further ones.
namespace Faction {
inline constexpr int None = 0;
inline constexpr int PlayerA = 1;
inline constexpr int PlayerB = 2;
inline constexpr int Monster = 3;
}  // namespace Faction

enum class CharacterFindMode { Closest, Farthest, Random };
ENGINE_ENUM(CharacterFindMode, Closest, Farthest, Random)

/// Which pair of weights scores the candidates of a lock-on.
enum class LockingPreference { UseDefault, Angle, Distance };
ENGINE_ENUM(LockingPreference, UseDefault, Angle, Distance)

/// When the camera of a running hero turns towards the closest opponent: never, only to a lone one, or always.
enum class LockAtTargetType { IgnoreTarget, OneOpponent, MultiOpponent };
ENGINE_ENUM(LockAtTargetType, IgnoreTarget, OneOpponent, MultiOpponent)

/// One lock-on request.
struct AutoLockInfo {
  float lockInAngle = 0.0f;  ///< Degrees to either side of the aim.
  float lockInDistance = 0.0f;
  LockingPreference lockingPreference = LockingPreference::UseDefault;
  bool forever = false;
};

}  // namespace quillmoor
