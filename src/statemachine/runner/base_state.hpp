#pragma once

#include "engine/core/value.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "statemachine/runner/savable_component.hpp"
#include "statemachine/runner/tagged_object_finder.hpp"

namespace quillmoor {

class AIAnimationState;
class AIAnimationStates;
class AIBehaviors;
class BaseTrigger;

/// One state of a machine. A change of state may be asked for from any of its methods and runs at once, so a method
/// can find that its state has ended in the middle of it.
class BaseState : public SavableComponent {
 public:
  /// Named values that the code which changes state hands to the state; replicated with the change. Values are ints,
  /// floats, doubles, texts, int and float arrays and vectors. Where there are none, the pointer is null.
  using InitParam = JsonObject;

  const std::string& ToString() const { return name; }

  /// True between entry and exit.
  bool isInitialized() const { return isInitialized_; }
  /// Seconds of actions since entry.
  float stateTime() const { return stateTime_; }
  /// `stateTime` after the previous action; -1 until there has been one.
  float prevStateTime() const { return prevStateTime_; }
  float GetCurrentMovementSpeed() const { return std::max(0.0f, movementSpeed + movementAcceleration * stateTime_); }

  /// A trigger does not fire towards a state that is not available.
  virtual bool Available() { return true; }
  /// True makes the machine turn its owner towards the target every frame.
  virtual bool RotatesTowardTarget() { return false; }
  /// True makes the state skip its own triggers.
  virtual bool disableTriggers() { return false; }

  // The machine's side.
  virtual void InitState(AIBehaviors& fsm, const InitParam* param);
  /// False when a trigger has fired, or the state does not want to act in this frame.
  bool HandleReason(AIBehaviors& fsm);
  virtual void HandleAction(AIBehaviors& fsm);
  /// Comes before `EndState`.
  virtual void BeforeSwitchState(Ref<BaseState> newState) {}
  void EndState(AIBehaviors& fsm);

  void InitObjectFinder(AIBehaviors& fsm);
  void InitTriggers(AIBehaviors& fsm);
  void UninitTriggers(AIBehaviors& fsm);
  /// Fires the first trigger that passes, and says whether there was one.
  bool CheckTriggers(AIBehaviors& fsm);

  bool isEnabled = true;  ///< A designer's mark; the machine does not read it.
  std::string name;       ///< Lookups use this, not the name of the scene object.
  std::vector<Ref<BaseTrigger>> triggers;
  bool ownsObjectFinder = false;
  ObjectFinderPtr objectFinder;  ///< When content gives none, it is made at the first entry.
  float movementSpeed = 1.0f;
  float movementAcceleration = 0.0f;  ///< Change of speed in each second of state time.
  float rotationSpeed = 360.0f;       ///< Degrees a second.
  Ref<AIAnimationStates> animationStatesComponent;
  std::vector<Ref<AIAnimationState>> animationStates = {nullptr};  ///< One is picked at random.

  // The sound of the stock states.
  FmodAudioClip audioClip;
  float audioVolume = 1.0f;
  float audioPitch = 1.0f;
  float audioPitchRandomness = 0.0f;
  bool loopAudio = false;

  /// The parameters of this entry, which replication sends. A state may add what its replicas need to know.
  InitParam initParam;

 protected:
  virtual void Init(AIBehaviors& fsm, const InitParam* param) = 0;
  /// True lets `Action` run in this frame.
  virtual bool Reason(AIBehaviors& fsm) = 0;
  virtual void Action(AIBehaviors& fsm) = 0;
  virtual void StateEnded(AIBehaviors& fsm) = 0;

  virtual ObjectFinderPtr CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }
  /// Comes right after `Init`.
  virtual void PlayRandomAnimation(AIBehaviors& fsm);
  /// None for an empty list or an empty slot.
  Ref<AIAnimationState> PickAnimationState() const;

  float stateTime_ = 0.0f;
  float prevStateTime_ = -1.0f;

 private:
  bool isInitialized_ = false;
};

}  // namespace quillmoor
