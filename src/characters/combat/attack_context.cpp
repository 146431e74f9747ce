/*
 * Refills one static record per call, clearing lockedTarget so that no earlier attack's target
 * carries over.
 */
#include "characters/combat/attack_context.hpp"

namespace quillmoor {

PreAttackContext& PreAttackContext::Get(DirMode dirMode, AutoLockInfo* firstLock) {
  static PreAttackContext shared;
  shared.dirMode = dirMode;
  shared.firstLock = firstLock;
  shared.lockedTarget = nullptr;
  return shared;
}

}  // namespace quillmoor
