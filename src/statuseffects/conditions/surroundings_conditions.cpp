// The conditions on who stands near a character.

#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/vocabulary/puppet_check_condition.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {
namespace {

// Works on squares, which spares a square root, so callers must compare the result with a squared
// radius. Points 3 and 4 units apart on two axes give 25, which matches a radius of 5.
float SqrDistanceBetween(const Component& a, const Component& b) {
  return (a.GetTransform().GetPosition() - b.GetTransform().GetPosition()).SqrMagnitude();
}

}  // namespace

/// On the distance from the bearer, so it is of use with the event's other character as its subject.
class DistanceCondition : public LogicConditionBase {
 public:
  // Squared before use, so its sign has no effect: -5 acts like 5.
  float radius = 0.0f;
  CompareType compareType = CompareType::Equal;

 private:
  // Keeps the bearer, because Evaluate may be handed a different character and needs both ends of
  // the distance.
  void Init(FightableCharacter& character) override { self_ = character; }

  // Without a kept bearer the answer is false whatever compareType says. If the subject is the
  // bearer itself, the distance compared is 0.
  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    return self_ && Compare(SqrDistanceBetween(character, *self_), compareType, radius * radius);
  }

  Ref<FightableCharacter> self_;
};

ENGINE_TYPE(DistanceCondition, LogicConditionBase) {
  type.Field("radius", &DistanceCondition::radius).Field("compareType", &DistanceCondition::compareType);
}

/// Base of the conditions that count a side. A character that has locked on to an opponent sees no other.
class CountCondition : public LogicConditionBase {
 public:
  // Read relative to the character at the centre, so the same fighter can be a friend in one check
  // and an opponent in another.
  enum class FactionType { Self, Opponent };

  CompareType compareType = CompareType::Equal;
  float radius = 0.0f;         ///< From centre to centre.
  bool selecteByBuff = false;  ///< Only those count on whom `buffName` is available.
  std::string buffName;

 protected:
  // Fetches one side as seen from the centre, then counts those that pass the filters below.
  // Subclasses supply the side and the number to compare the result with.
  int CountAround(FightableCharacter& center, FactionType side) const {
    ScratchList<Ref<FightableCharacter>> targets;
    if (side == FactionType::Self) {
      FactionManager::GetFriends(center, targets);
    } else {
      FactionManager::GetOpponents(center, targets);
    }
    // Each entry is dereferenced without a check, so this relies on the lists holding no empty
    // references. The cast brings the algorithm's wider count to the int that the subclasses
    // compare.
    return static_cast<int>(std::ranges::count_if(targets, [&](const Ref<FightableCharacter>& target) {
      // The edge belongs to the circle: with a radius of 5, a target at exactly 5 counts. The buff
      // is looked up only for targets in range and only when selecteByBuff is set; otherwise
      // buffName is ignored.
      return SqrDistanceBetween(*target, center) <= radius * radius &&
             (!selecteByBuff || target->IsBuffAvailable(buffName));
    }));
  }
};
ENGINE_ENUM(CountCondition::FactionType, Self, Opponent)

ENGINE_TYPE(CountCondition, LogicConditionBase) {
  type.Field("compareType", &CountCondition::compareType)
      .Field("radius", &CountCondition::radius)
      .Field("selecteByBuff", &CountCondition::selecteByBuff)
      .Field("buffName", &CountCondition::buffName);
}

// Lets the data choose the side. With Self, a count of 2 and Equal, it holds while exactly two
// friends are in range.
class FactionCountCondition : public CountCondition {
 public:
  FactionType factionType = FactionType::Self;  ///< The subject is not among its own friends.
  int count = 0;

 private:
  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    return Compare(CountAround(character, factionType), compareType, count);
  }
};

ENGINE_TYPE(FactionCountCondition, CountCondition) {
  type.Field("factionType", &FactionCountCondition::factionType).Field("count", &FactionCountCondition::count);
}

// The same count with the side fixed to opponents, and with its limit in a field of its own name.
class OpponentCountCondition : public CountCondition {
 public:
  int opponentCount = 0;

 private:
  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    return Compare(CountAround(character, FactionType::Opponent), compareType, opponentCount);
  }
};

ENGINE_TYPE(OpponentCountCondition, CountCondition) {
  type.Field("opponentCount", &OpponentCountCondition::opponentCount);
}

// Leaves the whole decision to the room code and passes the subject along; the arguments of the
// event play no part.
class PuppetExistenceCondition : public FixedCondition {
 public:
  PuppetCheckCondition puppetCondition;

 private:
  bool Evaluate(FightableCharacter& character, const ConditionArgs&) override {
    return RoomStatic::CheckPuppets(puppetCondition, character);
  }
};

ENGINE_TYPE(PuppetExistenceCondition, FixedCondition) {
  type.Field("puppetCondition", &PuppetExistenceCondition::puppetCondition);
}

}  // namespace quillmoor
