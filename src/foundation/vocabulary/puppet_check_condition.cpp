/*
 * Ties the keys that content uses for a puppet check to the fields of `PuppetCheckCondition`; no
 * judging happens here.
 */
#include "foundation/vocabulary/puppet_check_condition.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(PuppetCheckCondition) {
  // The number found stands on the left: `checkCount` 3 with `GreaterOrEqual` asks for three or
  // more.
  type.Field("puppetIDs", &PuppetCheckCondition::puppetIDs)
      .Field("checkType", &PuppetCheckCondition::checkType)
      .Field("checkRadius", &PuppetCheckCondition::checkRadius)
      .Field("checkCount", &PuppetCheckCondition::checkCount)
      .Field("countCompareType", &PuppetCheckCondition::countCompareType)
      .Field("faction", &PuppetCheckCondition::faction)
      .Field("checkOnZeroPuppetCount", &PuppetCheckCondition::checkOnZeroPuppetCount);
}

}  // namespace quillmoor
