#pragma once

#include <string>

#include "foundation/vocabulary/comparison.hpp"
#include "rooms/behaviours/room_behavior.hpp"

/// Conditions on the state of the room and the game, and on events.
namespace quillmoor {

class Player;

class RbcBossValue : public RoomBehaviorCondition {
 public:
  bool Evaluate() override;

  int bossValue = 0;  ///< The least total that passes.
};

class RbcEnterSceneCondition : public RoomBehaviorCondition {
 public:
  bool Evaluate() override;
};

class RbcLoadingCompleted : public RoomBehaviorCondition {
 public:
  bool Evaluate() override;
};

/// One draw decides for the life of the scene.
class RbcProbability : public RoomBehaviorCondition {
 public:
  void Created() override;
  bool Evaluate() override { return probability > ratio_; }

  float probability = 1.0f;

 private:
  float ratio_ = 0.0f;
};

/// Never true before the scripts have started the stage's clock.
class RbcStageTime : public RoomBehaviorCondition {
 public:
  enum class Mode { Between, GreaterThanMin };

  bool Evaluate() override;

  Mode mode = Mode::Between;
  float minTimeInclusive = 0.0f;
  float maxTimeExclusive = 0.0f;
};
ENGINE_ENUM(RbcStageTime::Mode, Between, GreaterThanMin)

class RbcSelfPlayerHP : public RoomBehaviorCondition {
 public:
  /// `ChangedHP` is what the hero has lost since the last evaluation.
  enum class TargetType { CurrentHP, ChangedHP };
  /// A `Rate` is of the maximum, or for `ChangedHP` of the HP at the last evaluation.
  enum class ValueType { Value, Rate };

  bool Evaluate() override;

  TargetType targetType = TargetType::CurrentHP;
  CompareType compareType = CompareType::Equal;
  ValueType valueType = ValueType::Value;
  float value = 0.0f;

 private:
  void SetValues(const Player& player);

  double compareValue_ = 0.0;
  double targetValue_ = 0.0;
  double sourceValue_ = 0.0;
};
ENGINE_ENUM(RbcSelfPlayerHP::TargetType, CurrentHP, ChangedHP)
ENGINE_ENUM(RbcSelfPlayerHP::ValueType, Value, Rate)

/// Holds from an event until the behaviour ends. It listens from its creation, so the event may come before `Begin`.
class LatchedEventCondition : public RoomBehaviorCondition {
 public:
  void Clear() override { triggered_ = false; }
  bool Evaluate() override { return triggered_; }

  virtual std::string_view GetEventID() const = 0;

 protected:
  bool triggered_ = false;
};

class RbcListenEvent : public LatchedEventCondition {
 public:
  enum class EventType { CustomizedEventID, PlayerBornCompleted };

  void Created() override;
  void Destroyed() override;
  std::string_view GetEventID() const override;

  EventType eventType = EventType::CustomizedEventID;
  std::string eventID;  ///< Of an event without arguments.

 private:
  void OnTriggered() { triggered_ = true; }
};
ENGINE_ENUM(RbcListenEvent::EventType, CustomizedEventID, PlayerBornCompleted)

class RbcListenDialogueEvent : public LatchedEventCondition {
 public:
  enum class EventType { Start, Finish };

  void Created() override;
  void Destroyed() override;
  std::string_view GetEventID() const override;

  EventType eventType = EventType::Finish;
  std::string dialogueID;

 private:
  void OnTriggered(const std::string& id) { triggered_ |= id == dialogueID; }
};
ENGINE_ENUM(RbcListenDialogueEvent::EventType, Start, Finish)

class RbcListenTipEvent : public LatchedEventCondition {
 public:
  enum class EventType { Start, Finish };

  void Created() override;
  void Destroyed() override;
  std::string_view GetEventID() const override;

  EventType eventType = EventType::Finish;
  std::string tipID;

 private:
  void OnTriggered(const std::string& id, bool blocked) { triggered_ |= id == tipID; }
};
ENGINE_ENUM(RbcListenTipEvent::EventType, Start, Finish)

}  // namespace quillmoor
