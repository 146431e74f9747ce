#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"

namespace engine {
class Transform;
}

namespace quillmoor {

class FightableCharacter;

enum class SortMode { None, Random, Min, Max };
ENGINE_ENUM(SortMode, None, Random, Min, Max)

/// One stage of a `CharacterFilter`.
class CharacterBaseFilter {
 public:
  using Characters = std::vector<Ref<FightableCharacter>>;

  virtual ~CharacterBaseFilter() = default;

  /// Removes those who do not pass, as seen from `self`, and keeps the order of the others.
  void DoFilter(FightableCharacter& self, Characters& list) const;

  bool enable = false;

 protected:
  virtual bool Keeps(FightableCharacter& self, FightableCharacter& target) const = 0;
};

class FactionFilter : public CharacterBaseFilter {
 public:
  FactionEnum faction = FactionEnum::None;

 protected:
  bool Keeps(FightableCharacter& self, FightableCharacter& target) const override;
};

/// Friends are those of the same faction, `self` included; everyone else is an opponent.
class TargetTypeFilter : public CharacterBaseFilter {
 public:
  enum class TargetType { Any, Friend, Opponent, Self };

  TargetType targetType = TargetType::Any;

 protected:
  bool Keeps(FightableCharacter& self, FightableCharacter& target) const override;
};
ENGINE_ENUM(TargetTypeFilter::TargetType, Any, Friend, Opponent, Self)

/// By the status effects that a character carries. One that can carry none never passes, inverted or not.
class StatusFilter : public CharacterBaseFilter {
 public:
  enum class FilterMode { Any, All };

  std::vector<std::string> buffs;  ///< Empty lets everyone pass.
  FilterMode filterMode = FilterMode::Any;
  bool invertResult = false;

 protected:
  bool Keeps(FightableCharacter& self, FightableCharacter& target) const override;
};
ENGINE_ENUM(StatusFilter::FilterMode, Any, All)

/// By a number, between inclusive bounds.
class RangeFilter : public CharacterBaseFilter {
 public:
  virtual double GetRangeValue(FightableCharacter& self, FightableCharacter& target) const = 0;
  bool IsValueOutOfRange(double value) const {
    return (enableMin && value < minValue) || (enableMax && value > maxValue);
  }
  /// Settles the first `targetCount` places, or all for 0. Of equals, `Min` prefers the first and `Max` the last.
  void Sort(FightableCharacter& self, Characters& list, SortMode sortMode, int targetCount) const;

  bool useToSort = false;  ///< Also while the stage is not enabled.
  double minValue = 0.0;
  double maxValue = 0.0;
  bool enableMin = false;
  bool enableMax = false;

 protected:
  bool Keeps(FightableCharacter& self, FightableCharacter& target) const override {
    return !IsValueOutOfRange(GetRangeValue(self, target));
  }
};

/// By the distance to the edge of the target's body.
class DistanceFilter : public RangeFilter {
 public:
  double GetRangeValue(FightableCharacter& self, FightableCharacter& target) const override;
};

class HPFilter : public RangeFilter {
 public:
  double GetRangeValue(FightableCharacter& self, FightableCharacter& target) const override;

  bool valueAsPercentage = true;  ///< As a fraction of the maximum, from 0 to 1.
};

/// Chooses among the room's valid fighters: by faction and relation, then by status effects, distance and HP, and then
/// by number. It stays with the character that it was first used for.
class CharacterFilter {
 public:
  using Characters = CharacterBaseFilter::Characters;

  /// Whether a character must pass all of the last three stages, or one.
  enum class FilterCombinMode { All, Any };

  /// The filter's own list, good until the next call; null when there is no character to filter for.
  Characters* DoFilter(Ref<Transform> transform);

  /// The first stage that is marked `useToSort`, or null.
  const RangeFilter* sortFilter() const;
  void SetSortFilter(const RangeFilter* filter);

  FactionFilter factionFilter;
  TargetTypeFilter targetTypeFilter;
  StatusFilter statusFilter;
  DistanceFilter distanceFilter;
  HPFilter hPFilter;
  FilterCombinMode combinMode = FilterCombinMode::All;
  SortMode sortMode = SortMode::None;  ///< Applies only when there are more than `targetCount`.
  unsigned targetCount = 0;            ///< 0 for no limit.

 private:
  std::array<const CharacterBaseFilter*, 2> baseFilters() const { return {&factionFilter, &targetTypeFilter}; }
  std::array<const CharacterBaseFilter*, 3> combinedFilters() const {
    return {&statusFilter, &distanceFilter, &hPFilter};
  }
  void KeepThoseWhoPassAny(FightableCharacter& self);
  void Limit(FightableCharacter& self);

  Ref<FightableCharacter> fightableCharacter_;
  Characters characters_;
};
ENGINE_ENUM(CharacterFilter::FilterCombinMode, All, Any)

/// Chooses among the room's valid fighters by reach, relation and HP. It stays with the character that it was first
/// used for. Characters of no faction see nobody, and nobody sees them.
class CharacterHPFilter {
 public:
  using Characters = CharacterBaseFilter::Characters;

  enum class TargetType { None, Friend, Opponent, Any };
  enum class CompareMode { Equal, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual };
  /// Who is kept when there are too many: the first in the room's order, any, or those with the least or most HP.
  enum class FilterMode { All, Random, Min, Max };

  struct CompareCondition {
    bool Holds(const FightableCharacter& character) const;

    CompareMode mode = CompareMode::Equal;
    float value = 0.0f;
    bool valueAsPercentage = false;  ///< As a fraction of the maximum, from 0 to 1.
  };

  /// None when there is no character to filter for.
  std::optional<Characters> DoFilter(Ref<Transform> transform);

  float searchRadius = 0.0f;  ///< To the edge of the body; 0 for no limit.
  int targetCount = 0;        ///< 0 or less for no limit.
  TargetType targetType = TargetType::None;
  std::vector<CompareCondition> compareConditions;  ///< All must hold.
  FilterMode filterMode = FilterMode::All;

 private:
  bool IsValid(const Transform& transform, const FightableCharacter& character) const;

  Ref<FightableCharacter> fightableCharacter_;
};
ENGINE_ENUM(CharacterHPFilter::TargetType, None, Friend, Opponent, Any)
ENGINE_ENUM(CharacterHPFilter::CompareMode, Equal, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual)
ENGINE_ENUM(CharacterHPFilter::FilterMode, All, Random, Min, Max)

}  // namespace quillmoor
