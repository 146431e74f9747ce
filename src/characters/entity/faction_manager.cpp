/*
 * Finds opponents and friends among the fightable characters of the room. Each search gathers
 * candidates by faction into a list, filters them with the caller's predicate if there is one, and
 * leaves the final choice to a targeting helper. An opponent the character has locked onto cuts
 * the gathering short and becomes the only candidate, unless the caller asks for all.
 */
#include "characters/entity/faction_manager.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor::FactionManager {
namespace {

using Candidates = ScratchList<Ref<FightableCharacter>>;

// Appends to `found` without clearing it. Without a radius the whole room counts.
template <class Test>
void Gather(const FightableCharacter& searcher, std::optional<float> radius, Characters& found, Test isWanted) {
  const Vector3 center = searcher.GetTransform().GetPosition();
  for (const Ref<FightableCharacter>& candidate : RoomStatic::GetFightableCharacters()) {
    if (!candidate || !isWanted(*candidate) || !candidate->IsValid()) continue;
    if (!radius || UtilEx::IsCharacterInRadius(candidate, center, *radius)) found.push_back(candidate);
  }
}

// Erases the refused candidates from the caller's own list, which SearchOpponents relies on for
// its count. The radius plays its part only in FindTarget.
Ref<FightableCharacter> Choose(const FightableCharacter& searcher, Characters& candidates, const Predicate& predicate,
                               float radius, CharacterFindMode mode) {
  if (predicate) std::erase_if(candidates, [&](const auto& candidate) { return !candidate || !predicate(*candidate); });
  return FindTarget(candidates, searcher.GetTransform().GetPosition(), radius, mode);
}

}  // namespace

bool IsAgainstFaction(const FightableCharacter& a, const FightableCharacter& b) {
  return IsAgainstFaction(a.faction(), b.faction());
}

bool IsFriendlyFaction(const FightableCharacter& a, const FightableCharacter& b) {
  return IsFriendlyFaction(a.faction(), b.faction());
}

// A usable locked opponent is returned alone, with neither its faction nor `detectionRadius`
// checked.
void GetOpponents(Ref<FightableCharacter> character, Characters& opponents, bool alwaysGetAll,
                  std::optional<float> detectionRadius) {
  if (!character) return;
  // A hero that has left the field, to wait in its slot or because its player has gone, holds nobody to it.
  const Ref<FightableCharacter> locked = character->lockedOpponent();
  if (!alwaysGetAll && locked && !locked->isDead && locked->GetObject().IsActiveSelf() && locked->interactive())
    return opponents.push_back(locked);

  const int faction = character->faction();
  Gather(*character, detectionRadius, opponents,
         [faction](const FightableCharacter& other) { return IsAgainstFaction(faction, other.faction()); });
}

void GetFriends(Ref<FightableCharacter> character, Characters& firends, bool includeSelf,
                std::optional<float> detectionRadius) {
  if (!character) return;
  Gather(*character, detectionRadius, firends, [&](const FightableCharacter& other) {
    return IsFriendlyFaction(*character, other) && (includeSelf || character != &other);
  });
}

// Gives 1 while a usable opponent is locked, however many others there are, and 0 for a null
// character.
int GetOpponentCount(Ref<FightableCharacter> character) {
  Candidates opponents;
  GetOpponents(character, opponents);
  return static_cast<int>(opponents.size());
}

OpponentSearch SearchOpponents(FightableCharacter& character, const Predicate& predicate, float radius,
                               CharacterFindMode mode, bool alwaysGetAll) {
  Candidates opponents;
  GetOpponents(character, opponents, alwaysGetAll);
  // Has to come before the size is read, because it shrinks the list: if five are gathered and the
  // predicate refuses three, two are left to count. The count can be above zero with nobody
  // chosen, when those left are out of reach.
  const Ref<FightableCharacter> chosen = Choose(character, opponents, predicate, radius, mode);
  return {chosen, static_cast<int>(opponents.size())};
}

Ref<FightableCharacter> FindOpponent(FightableCharacter& character, float radius, CharacterFindMode mode,
                                     bool alwaysGetAll) {
  return SearchOpponents(character, nullptr, radius, mode, alwaysGetAll).opponent;
}

// Does not ask for all opponents, so if the predicate refuses a usable locked one, the result is
// null even when others would pass.
Ref<FightableCharacter> FindOpponent(FightableCharacter& character, const Predicate& predicate, float radius,
                                     CharacterFindMode mode) {
  return SearchOpponents(character, predicate, radius, mode, false).opponent;
}

Ref<FightableCharacter> FindFriend(FightableCharacter& character, float radius, CharacterFindMode mode) {
  return FindFriend(character, nullptr, radius, mode);
}

Ref<FightableCharacter> FindFriend(FightableCharacter& character, const Predicate& predicate, float radius,
                                   CharacterFindMode mode) {
  Candidates friends;
  GetFriends(character, friends);
  return Choose(character, friends, predicate, radius, mode);
}

// Writes the resolved preference back into `lockInfo`, so the caller no longer finds UseDefault
// there afterwards.
Ref<FightableCharacter> FindOpponentToLock(FightableCharacter& character, Vector3 dir, AutoLockInfo& lockInfo,
                                           bool enableDefaulLock) {
  Candidates opponents;
  GetOpponents(character, opponents);
  const auto& options = GameGlobalSettings::Instance->attackLockingOptions;
  if (lockInfo.lockingPreference == LockingPreference::UseDefault)
    lockInfo.lockingPreference = options.defaultLockingPref;

  const Vector3 center = character.GetTransform().GetPosition();
  const Ref<FightableCharacter> found = UtilEx::FindOpponentToLock(opponents, center, dir, lockInfo);
  // The second try goes over the same candidates with the default lock settings, and only if the
  // caller allows it and such settings exist.
  if (found || !enableDefaulLock || !options.defaultLockInfo) return found;
  return UtilEx::FindOpponentToLock(opponents, center, dir, *options.defaultLockInfo);
}

}  // namespace quillmoor::FactionManager
