#pragma once

#include <string>
#include <string_view>

/// Names of the spawn pools that a battle room creates.
namespace quillmoor::PoolKey {

inline constexpr char MONSTER[] = "Monster";
inline constexpr char FX[] = "FX";
inline constexpr char REWARD[] = "Reward";
inline constexpr char PUPPET[] = "Puppet";
inline constexpr char GUARDIANPET[] = "GuardianPet";
inline constexpr char AttackBox[] = "AttackBox";

/// The name of the room's object that carries the pool.
inline std::string MakePoolName(std::string_view key) { return std::string(key) + "Pool"; }

}  // namespace quillmoor::PoolKey
