#pragma once

#include "rooms/behaviours/monster_conditions.hpp"

/// Conditions on the valid characters near the condition's own position. Friends and opponents are the local hero's.
namespace quillmoor {

class RbcRadius : public RoomBehaviorCondition {
 public:
  enum class TriggerType { RealPlayers, Self, Friends, SelfAndFriends, Opponents, Any };
  /// `All` needs at least one.
  enum class TriggerMode { Any, All };

  void Created() override { sqrActiveRadius_ = activeRadius * activeRadius; }
  bool Evaluate() override;

  TriggerType triggerType = TriggerType::RealPlayers;
  TriggerMode triggerMode = TriggerMode::Any;
  float activeRadius = 0.0f;

 private:
  float sqrActiveRadius_ = 0.0f;
};
ENGINE_ENUM(RbcRadius::TriggerType, RealPlayers, Self, Friends, SelfAndFriends, Opponents, Any)
ENGINE_ENUM(RbcRadius::TriggerMode, Any, All)

class RbcRadiusCount : public SpawnerCondition {
 public:
  enum class TriggerType { Opponents, RealPlayers, Friends, Puppet, Any };
  /// Those inside now, or all that have been inside since the condition last held.
  enum class CalculateType { RealTime, AccumulativeTotal };

  void Created() override;
  void Clear() override;
  bool Evaluate() override;

  TriggerType triggerType = TriggerType::Opponents;
  CalculateType calculateType = CalculateType::RealTime;
  CompareType compareType = CompareType::Equal;
  float activeRadius = 0.0f;
  int triggerCount = 0;
  bool requireAllSpawnerCreated = true;  ///< Opponents are not counted before every handler has had its answer.
  bool broadcastCountChangeEvent = false;
  std::string eventLoc;  ///< The text that the scripts show with the count.

 private:
  bool SetTargets();
  bool AreWavesComplete() const;
  bool CheckResult();

  std::vector<Ref<FightableCharacter>> targets_;
  std::vector<WatchedCharacter> triggeredTargets_;
  float sqrActiveRadius_ = 0.0f;
  int lastTriggeredCount_ = 0;
};
ENGINE_ENUM(RbcRadiusCount::TriggerType, Opponents, RealPlayers, Friends, Puppet, Any)
ENGINE_ENUM(RbcRadiusCount::CalculateType, RealTime, AccumulativeTotal)

}  // namespace quillmoor
