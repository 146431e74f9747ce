#pragma once

#include <algorithm>
#include <vector>

#include "characters/fighter/fightable_character.hpp"
#include "foundation/util/scratch_list.hpp"

namespace quillmoor {

/// Those on whom an area has put its status effect, in that order. One that has gone back to its pool drops out.
/// The callbacks may change the set.
class AffectedCharacters {
 public:
  bool Contains(FightableCharacter& character) const {
    return std::ranges::find(entries_, EntryOf(character)) != entries_.end();
  }

  void Add(FightableCharacter& character) {
    if (!Contains(character)) entries_.push_back(EntryOf(character));
  }

  /// Lets go of the dead, and of those who are away.
  template <class IsAway, class RemoveEffect>
  void ReleaseAway(IsAway isAway, RemoveEffect removeEffect) {
    for (const Entry& entry : ScratchList(entries_)) {
      if (entry.IsPresent()) {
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
    for (const Entry& entry : released) {
      if (entry.IsPresent() && !entry.character->isDead) removeEffect(*entry.character);
    }
  }

  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    bool IsPresent() const { return character && character->life() == life; }
    bool operator==(const Entry&) const = default;

    Ref<FightableCharacter> character;
    int life = 0;
  };

  static Entry EntryOf(FightableCharacter& character) { return {&character, character.life()}; }

  std::vector<Entry> entries_;
};

}  // namespace quillmoor
