#pragma once

#include "characters/fighter/fightable_character.hpp"

namespace quillmoor {

/// A fighter in one of its lives. What a pool hands out again is the same object, but somebody else.
struct WatchedCharacter {
  explicit WatchedCharacter(FightableCharacter& watched) : character(watched), life(watched.life()) {}

  /// False once it has been destroyed, or has begun another life.
  bool IsCurrent() const { return character && character->life() == life; }
  bool operator==(const WatchedCharacter&) const = default;

  Ref<FightableCharacter> character;
  int life;
};

}  // namespace quillmoor
