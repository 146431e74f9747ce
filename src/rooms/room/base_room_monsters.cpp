/*
 * Works out the marching order of a monster group from the registered monsters on every call, so
 * no order is stored.
 */
#include "characters/npc/monster.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/base_room.hpp"

namespace quillmoor {

// On equal indices the monster registered first wins, because the comparison is strict.
Ref<Monster> BaseRoom::GetMonsterGroupHead(int groupID) const {
  Ref<Monster> head;
  for (const Ref<Monster>& monster : GetFightableCharacters<Monster>()) {
    if (monster->groupID != groupID || !UtilEx::IsValid(monster)) continue;
    if (!head || monster->groupIndex < head->groupIndex) head = monster;
  }
  return head;
}

bool BaseRoom::IsMonsterGroupHead(int groupID, int groupIndex) const {
  const Ref<Monster> head = GetMonsterGroupHead(groupID);
  return head && head->groupIndex == groupIndex;
}

// Gaps are skipped: among indices 1, 2 and 5, number 5 follows 2. Number 1 gets null.
Ref<Monster> BaseRoom::GetTargetMonster(int groupID, int groupIndex) const {
  Ref<Monster> ahead;
  for (const Ref<Monster>& monster : GetFightableCharacters<Monster>()) {
    if (monster->groupID != groupID || monster->groupIndex >= groupIndex) continue;
    if (!ahead || monster->groupIndex > ahead->groupIndex) ahead = monster;
  }
  return ahead;
}

}  // namespace quillmoor
