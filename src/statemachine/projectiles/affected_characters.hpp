#pragma once

#include <algorithm>
#include <vector>

#include "characters/fighter/watched_character.hpp"
#include "foundation/collections/scratch_list.hpp"

namespace quillmoor {

/// Those on whom an area has put its status effect, in that order. One that has gone back to its pool drops out.
/// The callbacks may change the set.
class AffectedCharacters {
 public:
  bool Contains(FightableCharacter& character) const {
    return std::ranges::find(entries_, WatchedCharacter(character)) != entries_.end();
  }

  void Add(FightableCharacter& character) {
    if (!Contains(character)) entries_.emplace_back(character);
  }

  /// Lets go of the dead, and of those who are away.
  template <class IsAway, class RemoveEffect>
  void ReleaseAway(IsAway isAway, RemoveEffect removeEffect) {
    for (const WatchedCharacter& entry : ScratchList(entries_)) {
      if (entry.IsCurrent()) {
        if (!entry.character->isDead && !isAway(*entry.character)) continue;
        removeEffect(*entry.character);
      }
      std::erase(entries_, entry);
    }
  }

  /// Lets go of everyone. The dead keep their effect.
  template <class RemoveEffect>
  void ReleaseAll(RemoveEffect removeEffect) {
    const ScratchList released(entries_);
    Clear();
    for (const WatchedCharacter& entry : released) {
      if (entry.IsCurrent() && !entry.character->isDead) removeEffect(*entry.character);
    }
  }

  void Clear() { entries_.clear(); }

 private:
  std::vector<WatchedCharacter> entries_;
};

}  // namespace quillmoor
