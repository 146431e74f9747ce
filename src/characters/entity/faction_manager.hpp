#pragma once

#include <optional>
#include <vector>

#include "characters/entity/target_queries.hpp"
#include "engine/core/delegate.hpp"

/// Who fights whom, and searches among the current room's valid fighters, in the room's order. Faction 0 is nobody's
/// friend or foe. Unless told `alwaysGetAll`, a character that has locked on to an opponent sees only that one.
/// No search allocates, and a predicate may search in turn.
namespace quillmoor::FactionManager {

using Predicate = Delegate<bool(FightableCharacter&)>;
using Characters = std::vector<Ref<FightableCharacter>>;

struct OpponentSearch {
  Ref<FightableCharacter> opponent;
  int totalOpponentCount = 0;  ///< That passed the predicate, at any distance.
};

constexpr bool IsAgainstFaction(int factionA, int factionB) {
  return factionA != 0 && factionB != 0 && factionA != factionB;
}
constexpr bool IsFriendlyFaction(int factionA, int factionB) { return factionA != 0 && factionA == factionB; }
bool IsAgainstFaction(const FightableCharacter& a, const FightableCharacter& b);
bool IsFriendlyFaction(const FightableCharacter& a, const FightableCharacter& b);

/// These two append to the list.
void GetOpponents(Ref<FightableCharacter> character, Characters& opponents, bool alwaysGetAll = false,
                  std::optional<float> detectionRadius = std::nullopt);
void GetFriends(Ref<FightableCharacter> character, Characters& firends, bool includeSelf = false,
                std::optional<float> detectionRadius = std::nullopt);
int GetOpponentCount(Ref<FightableCharacter> character);

OpponentSearch SearchOpponents(FightableCharacter& character, const Predicate& predicate, float radius,
                               CharacterFindMode mode, bool alwaysGetAll);
Ref<FightableCharacter> FindOpponent(FightableCharacter& character, float radius, CharacterFindMode mode,
                                     bool alwaysGetAll = false);
Ref<FightableCharacter> FindOpponent(FightableCharacter& character, const Predicate& predicate, float radius,
                                     CharacterFindMode mode);
Ref<FightableCharacter> FindFriend(FightableCharacter& character, float radius, CharacterFindMode mode);
Ref<FightableCharacter> FindFriend(FightableCharacter& character, const Predicate& predicate, float radius,
                                   CharacterFindMode mode);

inline Ref<FightableCharacter> FindTarget(std::span<const Ref<FightableCharacter>> targets, Vector3 center,
                                          float radius, CharacterFindMode mode) {
  return UtilEx::FindCharacter(targets, center, radius, mode);
}

/// Writes the default preference into a `lockInfo` that asks for it. With `enableDefaulLock`, a search that finds
/// nobody is repeated with the default lock.
Ref<FightableCharacter> FindOpponentToLock(FightableCharacter& character, Vector3 dir, AutoLockInfo& lockInfo,
                                           bool enableDefaulLock);

}  // namespace quillmoor::FactionManager
