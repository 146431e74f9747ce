#pragma once

#include "engine/scene/layers.hpp"
#include "statemachine/runner/base_state.hpp"
#include "statemachine/runner/base_trigger.hpp"

namespace engine {
class MeshAgent;
}

namespace quillmoor {

/// The state machine of every character, projectile, reward, gate and scripted object. Each frame it evaluates its
/// global triggers, then the current state's own, and then lets that state act.
///
/// There is no queue and no lock: a change that is asked for inside another one runs at once, and the outer change
/// then goes on with its remaining steps.
class AIBehaviors : public SavableComponent {
 public:
  /// Allows the changes between these states; "*" stands for any. While there are rules, a change needs one that
  /// matches.
  struct TransitionRule {
    bool IsMatched(Ref<BaseState> from, Ref<BaseState> to) const;

    std::vector<std::string> fromStates;
    std::vector<std::string> toStates;
  };

  /// No value lets the change go ahead. A value takes it over: the machine changes to that state instead, or stays
  /// where it is when the state is empty.
  using StateChangeVerdict = std::optional<Ref<BaseState>>;
  using StateChangeHandler = Delegate<StateChangeVerdict(Ref<BaseState> curState, Ref<BaseState> newState)>;

  struct Sighting {
    Ref<Transform> target;  ///< Empty when there is none.
    float squareDistance = Math::kInfinity;
  };

  /// Passes the rules and the handler, ends the current state and enters the new one; also while the machine is
  /// inactive. Changing to the current state ends it and enters it again. Changing to no state changes nothing.
  void ChangeActiveState(Ref<BaseState> newState, const BaseState::InitParam* param = nullptr);
  void ChangeActiveStateByName(std::string_view stateName, const BaseState::InitParam* param = nullptr);
  void ChangeActiveStateByIndex(int index) { ChangeActiveState(states.at(index)); }
  bool CheckTransitionRules(Ref<BaseState> fromState, Ref<BaseState> toState) const;

  Ref<BaseState> currentState() const { return currentState_; }
  Ref<BaseState> previousState() const { return previousState_; }

  int stateCount() const { return static_cast<int>(states.size()); }
  Ref<BaseState> GetStateByIndex(int stateIndex) const;
  Ref<BaseState> GetStateByName(std::string_view stateName) const;
  /// Of exactly this class.
  Ref<BaseState> GetState(const TypeInfo& type) const;
  std::vector<Ref<BaseState>> GetStates(const TypeInfo& type) const;
  /// Of this class or a subclass.
  template <class T>
  Ref<T> GetState() const {
    for (const Ref<BaseState>& state : states) {
      if (const auto typed = Cast<T>(state)) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetStates() const {
    std::vector<Ref<T>> found;
    for (const Ref<BaseState>& state : states) {
      if (const auto typed = Cast<T>(state)) found.push_back(typed);
    }
    return found;
  }
  const std::vector<Ref<BaseState>>& GetAllStates() const { return states; }
  /// These two enter and leave no state.
  void ReplaceAllStates(std::vector<Ref<BaseState>> newStates) { states = std::move(newStates); }
  void ReplaceStateAtIndex(Ref<BaseState> newState, int index) { states.at(index) = newState; }

  /// An inactive machine is frozen in its current state: no triggers, no actions, no state time.
  bool isActive() const { return isActive_; }
  void SetActive(bool active) { isActive_ = active; }

  void PlayAnimation(Ref<AIAnimationState> animState);
  /// Plays the current state's `audioClip`.
  void PlayAudio();

  // Movement, sight and health, for the stock states.
  void RotateAgent(Ref<Transform> target, float turnSpeed);
  /// Turns towards the target for one frame.
  void RotateAgent();
  void MoveAgent(Ref<Transform> target, float targetSpeed, float turnSpeed);
  void MoveAgent(Vector3 targetPoint, float targetSpeed, float turnSpeed);
  Vector3 currentDestination() const { return currentDestination_; }

  Vector3 GetSightPosition(Ref<Transform> sightTransformOverride = nullptr) const;
  Vector3 GetSightDirection(Ref<Transform> sightTransformOverride = nullptr) const;
  Sighting GetClosestPlayer(std::span<const Ref<Transform>> transforms) const;
  Sighting GetClosestPlayerWithinSight(std::span<const Ref<Transform>> transforms, bool includeSightFalloff = true,
                                       Ref<Transform> sightTransformOverride = nullptr) const;

  /// Does nothing on a machine without a `GotHitState`.
  void GotHit(float damage);
  float GetHealthValue() const { return health; }
  void SetHealthValue(float value) { health = value; }
  void AddHealthValue(float value) { health += value; }
  void SubtractHealthValue(float value) { health -= value; }

  void Created() override;
  void FirstTick() override { ChangeActiveState(initialState); }
  void Tick() override;

  Ref<BaseState> initialState;
  std::vector<Ref<BaseState>> states;  ///< Empty slots and destroyed states are skipped.
  std::vector<Ref<BaseTrigger>> triggers;
  Ref<SceneObject> statesGameObject;  ///< The child that holds the states.
  ObjectFinderPtr objectFinder = CreateObjectFinder();

  /// Gets each animation request as a message of that name, unless `onPlayAnimation` has handlers.
  Ref<Component> animationCallbackComponent;
  std::string animationCallbackMethodName;

  bool useSightTransform = false;
  Ref<Transform> sightTransform;  ///< The eye. Made at `eyePosition` unless it is given and used.
  Vector3 eyePosition = {0.0f, 1.5f, 0.0f};
  LayerMask raycastLayers = LayerMask::All();  ///< What blocks sight.
  bool useSightFalloff = true;                 ///< The farther away, the likelier a target is to be missed.
  float sightFOV = 180.0f;                     ///< Degrees.
  float sightDistance = 50.0f;

  float health = 100.0f;
  float maxHealth = 100.0f;
  float damageMultiplier = 1.0f;
  bool isDefending = false;

  /// Found on creation; either may be absent.
  Ref<AIAnimationStates> animationStates;
  Ref<MeshAgent> navMeshAgent;
  /// The owner's position at the start of this frame's step.
  Vector3 thisPos;

  /// Whoever adds a rule takes it out again by its pointer.
  std::vector<std::shared_ptr<TransitionRule>> transitionRules;
  StateChangeHandler stateChangeHandler;
  /// The new state and the previous one; raised after the new state has been entered.
  Event<Ref<BaseState>, Ref<BaseState>> onStateChanged;
  Event<Ref<AIAnimationState>> onPlayAnimation;
  /// The target point, speed and turning speed of every `MoveAgent`.
  Event<Vector3, float, float> externalMove;

 private:
  static ObjectFinderPtr CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }

  void InitGlobalTriggers();
  void HandleGlobalTriggers();
  bool CanSee(const Transform& target, float squareDistance, bool includeSightFalloff, Ref<Transform> eye) const;

  bool isActive_ = false;
  Ref<BaseState> currentState_;
  Ref<BaseState> previousState_;

  Vector3 currentDestination_;
  Ref<Transform> lastKnownTarget_;
  Vector3 targetRotationPoint_;
  float rotationSpeed_ = 0.0f;  ///< Degrees a second.
};

}  // namespace quillmoor
