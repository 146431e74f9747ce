#pragma once

#include <unordered_map>

#include "engine/core/types/enum.hpp"
#include "statemachine/runner/base_trigger.hpp"

namespace engine {
class AudioSource;
}

namespace quillmoor {

class SeekState;

// All of these but the last sense only the objects of their finder, and the standard finder knows of none.

/// Passes when a sound source is heard.
class AudioTrigger : public BaseTrigger {
 public:
  /// When the sources are collected.
  enum class CachePoint { Awake, StateChanged, EveryFrame };

  void Created() override;

  CachePoint audioCachePoint = CachePoint::StateChanged;
  float volumeTriggerLevel = 0.01f;
  bool setAudioTransformAsSeekTarget = false;  ///< The nearest that is heard.
  Ref<SeekState> seekState;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  void CollectSourcesAt(CachePoint point);
  bool IsHeard(const AudioSource& source, float distance) const;

  std::vector<Ref<AudioSource>> audioSources_;
};
ENGINE_ENUM(AudioTrigger::CachePoint, Awake, StateChanged, EveryFrame)

/// Whether one object must meet the condition, or all.
enum class DistanceNegotiation { Default, Any, All };
ENGINE_ENUM(DistanceNegotiation, Default, Any, All)

/// Never passes without objects.
class DistanceTrigger : public BaseTrigger {
 public:
  float distanceThreshold = 1.0f;
  DistanceNegotiation negotiationMode = DistanceNegotiation::Default;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
  virtual bool Matches(float distance) const = 0;
  virtual DistanceNegotiation defaultNegotiation() const = 0;
};

class WithinDistanceTrigger : public DistanceTrigger {
 protected:
  bool Matches(float distance) const override { return distance < distanceThreshold; }
  DistanceNegotiation defaultNegotiation() const override { return DistanceNegotiation::Any; }
};

class BeyondDistanceTrigger : public DistanceTrigger {
 protected:
  bool Matches(float distance) const override { return distance > distanceThreshold; }
  DistanceNegotiation defaultNegotiation() const override { return DistanceNegotiation::All; }
};

/// Passes when there are players in range, and something stands between the eye and each of them.
class IsObstructedFromPlayers : public BaseTrigger {
 public:
  float maximumCheckDistance = 100.0f;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class LineOfSightTrigger : public BaseTrigger {
 public:
  Ref<Transform> sightTransformOverride;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Passes when no player has been in sight for a while.
class NoPlayerInSightTrigger : public BaseTrigger {
 public:
  float triggerAfterTime = 0.0f;  ///< Seconds.

 protected:
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  float triggerTime_ = 0.0f;
  bool timerStarted_ = false;
};

/// Passes when a tagged object nearby moves too fast, and pins a tagged marker to it for a `SeekState` to chase.
class SpeedExceededTrigger : public BaseTrigger {
 public:
  float speedThreshold = 1.0f;
  std::string speedObjectsTag = "Untagged";
  std::string seekObjectTag = "Untagged";
  float maxDistanceFromAI = 10.0f;
  float keepSeekObjectAliveDuration = 10.0f;  ///< Seconds.

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  bool IsSpeeding(Vector3 before, Vector3 position, float elapsed) const;
  Task<> Mark(Ref<Transform> speeder);

  std::unordered_map<Ref<SceneObject>, Vector3> positions_;
  float previousCheckTime_ = 0.0f;
};

}  // namespace quillmoor
