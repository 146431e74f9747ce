#pragma once

#include <vector>

#include "engine/core/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

enum class CheckOption { Any, All };
ENGINE_ENUM(CheckOption, Any, All)

/// Whose puppets count, as seen by the character that checks.
enum class PuppetFactionType { Any, Friend, Opponent, Myself };
ENGINE_ENUM(PuppetFactionType, Any, Friend, Opponent, Myself)

/// Which puppets to look for around a character, and how to judge their number. The room evaluates it.
struct PuppetCheckCondition {
  enum class CompareType { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

  std::vector<int> puppetIDs;                ///< Empty for any puppet.
  CheckOption checkType = CheckOption::Any;  ///< `All` wants as many puppets as there are ids.
  float checkRadius = 0.0f;
  int checkCount = 0;  ///< 0 or less passes any number.
  CompareType countCompareType = CompareType::Equal;
  PuppetFactionType faction = PuppetFactionType::Any;
  bool checkOnZeroPuppetCount = false;  ///< Finding none does not fail by itself.
};
ENGINE_ENUM(PuppetCheckCondition::CompareType, Equal, Less, LessOrEqual, Greater, GreaterOrEqual)

}  // namespace quillmoor
