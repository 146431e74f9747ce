/*
 * Narrows the room's fighters down to a list of targets, in two separate ways. CharacterFilter
 * runs a chain of stages over one list that it owns: faction and relation first, then status,
 * distance and HP combined by all or any, then the cut to a number. CharacterHPFilter tests each
 * fighter in a single pass and returns a new list. Both look up their own character on first use
 * and keep it, and both order the list only when it has to be cut, so an uncut result is not
 * sorted.
 */
#include "statemachine/states/character_filter.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/support/compare.hpp"

namespace quillmoor {
namespace {

using Characters = CharacterBaseFilter::Characters;

/// None of the comparisons is a strict order, and which of two equals comes first shows in the game.
template <class ValueOf>
void SortBy(Characters& list, SortMode sortMode, int settledCount, ValueOf valueOf) {
  // With None the list keeps the order it came in, and a later cut takes its first entries.
  if (sortMode == SortMode::None) return;
  const auto compare = [&](Ref<FightableCharacter> a, Ref<FightableCharacter> b) {
    if (sortMode == SortMode::Random) return Random::Range(0, 2);
    // A result of 1 means that b belongs before a. With values 30 and 50, Max gives 1, as 50
    // should lead, and Min gives -1. For equals the test `<=` holds, so Max gives 1 and Min gives
    // -1.
    return (valueOf(*a) <= valueOf(*b)) == (sortMode == SortMode::Max) ? 1 : -1;
  };
  // std::sort is no substitute here, as it requires a strict weak ordering: for two equals under
  // Max this comparison returns 1 whichever of them is passed first.
  CommonExtern::BubbleSort(list, compare, settledCount);
}

/// A filter stays with its first character, also once that is gone.
bool Remember(Ref<FightableCharacter>& character, Ref<Transform> transform) {
  // An id of 0 means that no character was ever found, so the lookup runs again on the next call.
  // A character that is gone keeps its id, and the result is then false without a new lookup.
  if (character.Id() == 0) character = UtilEx::GetComponentSafe<FightableCharacter>(transform);
  return static_cast<bool>(character);
}

}  // namespace

ENGINE_RECORD(CharacterBaseFilter) { type.Field("enable", &CharacterBaseFilter::enable); }

ENGINE_TYPE(FactionFilter, CharacterBaseFilter) { type.Field("faction", &FactionFilter::faction); }

ENGINE_TYPE(TargetTypeFilter, CharacterBaseFilter) { type.Field("targetType", &TargetTypeFilter::targetType); }

ENGINE_TYPE(StatusFilter, CharacterBaseFilter) {
  type.Field("buffs", &StatusFilter::buffs)
      .Field("filterMode", &StatusFilter::filterMode)
      .Field("invertResult", &StatusFilter::invertResult);
}

ENGINE_TYPE(RangeFilter, CharacterBaseFilter) {
  type.Field("useToSort", &RangeFilter::useToSort)
      .Field("minValue", &RangeFilter::minValue)
      .Field("maxValue", &RangeFilter::maxValue)
      .Field("enableMin", &RangeFilter::enableMin)
      .Field("enableMax", &RangeFilter::enableMax);
}

// Adds no fields of its own: the bounds and the sort flag are those of RangeFilter.
ENGINE_TYPE(DistanceFilter, RangeFilter) {}

ENGINE_TYPE(HPFilter, RangeFilter) { type.Field("valueAsPercentage", &HPFilter::valueAsPercentage); }

// The remembered character and the working list have no entry here, as DoFilter fills them in at
// run time.
ENGINE_RECORD(CharacterFilter) {
  type.Field("factionFilter", &CharacterFilter::factionFilter)
      .Field("targetTypeFilter", &CharacterFilter::targetTypeFilter)
      .Field("statusFilter", &CharacterFilter::statusFilter)
      .Field("distanceFilter", &CharacterFilter::distanceFilter)
      .Field("hPFilter", &CharacterFilter::hPFilter)
      .Field("combinMode", &CharacterFilter::combinMode)
      .Field("sortMode", &CharacterFilter::sortMode)
      .Field("targetCount", &CharacterFilter::targetCount);
}

ENGINE_RECORD(CharacterHPFilter::CompareCondition) {
  using Self = CharacterHPFilter::CompareCondition;
  type.Field("mode", &Self::mode).Field("value", &Self::value).Field("valueAsPercentage", &Self::valueAsPercentage);
}

ENGINE_RECORD(CharacterHPFilter) {
  type.Field("searchRadius", &CharacterHPFilter::searchRadius)
      .Field("targetCount", &CharacterHPFilter::targetCount)
      .Field("targetType", &CharacterHPFilter::targetType)
      .Field("compareConditions", &CharacterHPFilter::compareConditions)
      .Field("filterMode", &CharacterHPFilter::filterMode);
}

void CharacterBaseFilter::DoFilter(FightableCharacter& self, Characters& list) const {
  // References whose character is gone are dropped before Keeps is asked, so an override can rely
  // on a live target. Whether the stage is enabled is not looked at here; the caller decides that.
  std::erase_if(list, [&](Ref<FightableCharacter> target) { return !target || !Keeps(self, *target); });
}

bool FactionFilter::Keeps(FightableCharacter& self, FightableCharacter& target) const {
  // An enabled stage with faction left at None does not let everyone pass: it keeps those whose
  // faction number is that of None.
  return target.faction() == static_cast<int>(faction);
}

bool TargetTypeFilter::Keeps(FightableCharacter& self, FightableCharacter& target) const {
  switch (targetType) {
    case TargetType::Friend: return target.faction() == self.faction();
    case TargetType::Opponent: return target.faction() != self.faction();
    case TargetType::Self: return &target == &self;
    default: return true;
  }
}

bool StatusFilter::Keeps(FightableCharacter& self, FightableCharacter& target) const {
  // Comes before any inversion, so an empty list lets everyone pass even with invertResult set.
  if (buffs.empty()) return true;
  if (!target.statusController) return false;
  const auto carries = [&](const std::string& buff) { return target.ContainsStatusEffect(buff); };
  switch (filterMode) {
    // Inverted, Any means carrying none of the buffs and All means lacking at least one. For buffs
    // A and B and a target that carries only A, Any gives true and All false; inverted, they give
    // false and true.
    case FilterMode::Any: return std::ranges::any_of(buffs, carries) != invertResult;
    case FilterMode::All: return std::ranges::all_of(buffs, carries) != invertResult;
    default: return !invertResult;
  }
}

void RangeFilter::Sort(FightableCharacter& self, Characters& list, SortMode sortMode, int targetCount) const {
  SortBy(list, sortMode, targetCount, [&](FightableCharacter& target) { return GetRangeValue(self, target); });
}

double DistanceFilter::GetRangeValue(FightableCharacter& self, FightableCharacter& target) const {
  const float distance = Distance(self.GetTransform().GetPosition(), target.GetTransform().GetPosition());
  // A distance of 5 to a body of radius 1.5 counts as 3.5. Standing inside the body counts as 0,
  // so several such targets tie and the rule for equals decides between them. The radius of `self`
  // is not subtracted.
  return std::max(distance - target.bodyRadius, 0.0f);
}

double HPFilter::GetRangeValue(FightableCharacter& self, FightableCharacter& target) const {
  return valueAsPercentage ? target.curHP() / target.maxHP() : target.curHP();
}

Characters* CharacterFilter::DoFilter(Ref<Transform> transform) {
  if (!Remember(fightableCharacter_, transform)) return nullptr;
  FightableCharacter& self = *fightableCharacter_;

  // The list is reused, so what an earlier call returned changes here.
  characters_.clear();
  for (const Ref<FightableCharacter>& character : RoomStatic::GetFightableCharacters()) {
    if (character && character->IsValid()) characters_.push_back(character);
  }

  // Each stage removes from the same list, so a later one sees only whom the earlier ones left.
  const auto keepThoseWhoPassAll = [&](const auto& stages) {
    for (const CharacterBaseFilter* stage : stages) {
      if (stage->enable) stage->DoFilter(self, characters_);
    }
  };
  // Faction and relation must hold in either mode; combinMode concerns only the three stages after
  // them.
  keepThoseWhoPassAll(baseFilters());
  if (combinMode == FilterCombinMode::All) keepThoseWhoPassAll(combinedFilters());
  if (combinMode == FilterCombinMode::Any) KeepThoseWhoPassAny(self);
  Limit(self);
  return &characters_;
}

void CharacterFilter::KeepThoseWhoPassAny(FightableCharacter& self) {
  // Without this return the union of no stages would be empty and nobody would be left. With
  // nothing enabled everyone stays, as in mode All.
  if (std::ranges::none_of(combinedFilters(), &CharacterBaseFilter::enable)) return;
  // Has to be copied before the clear, as each stage starts again from the full set of candidates.
  const ScratchList candidates(characters_);
  characters_.clear();
  for (const CharacterBaseFilter* stage : combinedFilters()) {
    if (!stage->enable) continue;
    ScratchList<Ref<FightableCharacter>> survivors;
    CommonExtern::Refill(survivors, candidates);
    stage->DoFilter(self, survivors);
    for (const Ref<FightableCharacter>& survivor : survivors) {
      // Someone who passes several stages is added once, at the place of the first. If the
      // candidates are A, B, C, status keeps C and distance keeps A and C, the result is C, A: the
      // room's order is not restored.
      if (!CommonExtern::ContainsElement(characters_, survivor)) characters_.push_back(survivor);
    }
  }
}

void CharacterFilter::Limit(FightableCharacter& self) {
  // When nobody has to go, the list is returned without sorting or shuffling.
  if (targetCount == 0 || targetCount >= characters_.size()) return;
  if (sortMode == SortMode::Random) {
    CommonExtern::Shuffle(characters_);
  } else if (const RangeFilter* order = sortFilter()) {
    // Only the places that survive the cut need settling. With no stage marked for sorting, this
    // is skipped and the first in the current order stay.
    order->Sort(self, characters_, sortMode, static_cast<int>(targetCount));
  }
  characters_.resize(targetCount);
}

const RangeFilter* CharacterFilter::sortFilter() const {
  // Distance wins when both stages are marked.
  if (distanceFilter.useToSort) return &distanceFilter;
  return hPFilter.useToSort ? &hPFilter : nullptr;
}

void CharacterFilter::SetSortFilter(const RangeFilter* filter) {
  // Compares addresses, so the argument must point to a stage of this very object. Null, or a
  // stage of another filter, clears both marks.
  distanceFilter.useToSort = filter == &distanceFilter;
  hPFilter.useToSort = filter == &hPFilter;
}

bool CharacterHPFilter::CompareCondition::Holds(const FightableCharacter& character) const {
  const auto hp = static_cast<float>(character.curHP());
  // Both numbers become float before the division, so 30 HP of 120 compares as 0.25 and not as a
  // whole number.
  return CompareByMode(valueAsPercentage ? hp / static_cast<float>(character.maxHP()) : hp, mode, value);
}

std::optional<Characters> CharacterHPFilter::DoFilter(Ref<Transform> transform) {
  if (!Remember(fightableCharacter_, transform)) return std::nullopt;
  Characters found;
  for (const Ref<FightableCharacter>& character : RoomStatic::GetFightableCharacters()) {
    if (character && IsValid(*transform, *character)) found.push_back(character);
  }
  // Also keeps a negative count away from the resize below.
  if (targetCount <= 0 || targetCount >= std::ssize(found)) return found;

  const SortMode sortMode = filterMode == FilterMode::Random ? SortMode::Random
                            : filterMode == FilterMode::Min  ? SortMode::Min
                            : filterMode == FilterMode::Max  ? SortMode::Max
                                                             : SortMode::None;
  // Settles all places, where CharacterFilter settles only as many as it keeps.
  SortBy(found, sortMode, 0, [](FightableCharacter& character) { return static_cast<float>(character.curHP()); });
  found.resize(targetCount);
  return found;
}

bool CharacterHPFilter::IsValid(const Transform& transform, const FightableCharacter& character) const {
  if (!character.IsValid()) return false;
  // Reach is measured from the transform that was passed in, while the faction below is that of
  // the remembered character.
  const float distance = Distance(transform.GetPosition(), character.GetTransform().GetPosition());
  // With a radius of 5, a body of radius 1.5 at distance 6 is within reach, as its edge is at 4.5.
  if (searchRadius != 0.0f && searchRadius < distance - character.bodyRadius) return false;

  const int ownFaction = fightableCharacter_->faction();
  if (ownFaction == Faction::None || character.faction() == Faction::None) return false;
  // The filter's own character is not left out: it counts as a friend.
  const TargetType relation = character.faction() == ownFaction ? TargetType::Friend : TargetType::Opponent;
  // The default None matches neither relation, so a filter whose targetType was never set finds
  // nobody.
  if (targetType != TargetType::Any && targetType != relation) return false;
  return std::ranges::all_of(compareConditions, [&](const CompareCondition& each) { return each.Holds(character); });
}

}  // namespace quillmoor
