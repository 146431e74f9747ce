#pragma once

#include "statemachine/runner/base_trigger.hpp"
#include "statemachine/states/character_filter.hpp"

namespace quillmoor {

/// A trigger that searches the room, and therefore does so only at its first evaluation and every tenth after it.
class ThrottledTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) final;
  virtual bool Test(AIBehaviors& fsm) = 0;

  Ref<FightableCharacter> character_;  ///< May be absent.

 private:
  bool result_ = false;
  int intervalTimes_ = 0;
};

/// Compares the distance, in three dimensions, from the machine's object to its targets.
class DistanceToTargetTrigger : public ThrottledTrigger {
 public:
  enum class TargetType { Opponent, Friend, BornPos, Owner, MoveLineEndPoint, RealPlayer };
  enum class CompareMode {
    Equal,
    LessThan,
    GreaterThan,
    LessThanOrEqual,
    GreaterThanOrEqual,
    BetweenInclusive,
    BetweenExclusive
  };
  /// Without any target, only `All` passes.
  enum class CheckMode { Closest, Any, All };

  TargetType targetType = TargetType::Opponent;
  CompareMode compareMode = CompareMode::Equal;
  CheckMode checkMode = CheckMode::Closest;
  float distance = 0.0f;
  float maxDistance = 0.0f;  ///< The upper end of the two "Between" modes.
  int moveLineID = 0;

 protected:
  bool Test(AIBehaviors& fsm) override;

 private:
  void CollectCharacters(std::vector<Ref<FightableCharacter>>& targets) const;
  Ref<Transform> MoveLineEnd() const;
  bool Matches(Vector3 from, Vector3 to) const;
};
ENGINE_ENUM(DistanceToTargetTrigger::TargetType, Opponent, Friend, BornPos, Owner, MoveLineEndPoint, RealPlayer)
ENGINE_ENUM(DistanceToTargetTrigger::CompareMode, Equal, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual,
            BetweenInclusive, BetweenExclusive)
ENGINE_ENUM(DistanceToTargetTrigger::CheckMode, Closest, Any, All)

/// Whether one character that a filter finds is enough, or it takes the filter's full `targetCount`.
enum class AroundTriggerMode { Any, All };
ENGINE_ENUM(AroundTriggerMode, Any, All)

class CharacterAroundTrigger : public ThrottledTrigger {
 public:
  using TriggerMode = AroundTriggerMode;

  CharacterFilter filter;
  TriggerMode triggerMode = TriggerMode::Any;

 protected:
  bool Test(AIBehaviors& fsm) override;
};

class CharacterAroundHPTrigger : public ThrottledTrigger {
 public:
  using TriggerMode = AroundTriggerMode;

  CharacterHPFilter hpFilter;
  TriggerMode triggerMode = TriggerMode::Any;

 protected:
  bool Test(AIBehaviors& fsm) override;
};

}  // namespace quillmoor
