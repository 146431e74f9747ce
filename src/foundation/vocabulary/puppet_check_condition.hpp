#pragma once

#include <vector>

#include "foundation/vocabulary/comparison.hpp"

namespace quillmoor {

enum class CheckOption { Any, All };
ENGINE_ENUM(CheckOption, Any, All)

/// Whose puppets count, as seen by the character that checks.
enum class PuppetFactionType { Any, Friend, Opponent, Myself };
ENGINE_ENUM(PuppetFactionType, Any, Friend, Opponent, Myself)

/// Which puppets to look for around a character, and how to judge their number. The room evaluates it.
struct PuppetCheckCondition {
  using CompareType = quillmoor::CompareType;

  std::vector<int> puppetIDs;                ///< Empty for any puppet.
  CheckOption checkType = CheckOption::Any;  ///< `All` wants as many puppets as there are ids.
  float checkRadius = 0.0f;
  int checkCount = 0;  ///< 0 or less passes any number.
  CompareType countCompareType = CompareType::Equal;
  PuppetFactionType faction = PuppetFactionType::Any;
  bool checkOnZeroPuppetCount = false;  ///< Finding none does not fail by itself.
};

}  // namespace quillmoor
