#pragma once

#include "characters/entity/gameplay_object.hpp"
#include "replication/character_sync_agent.hpp"
#include "replication/synced_character.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// An object with a state machine that can be replicated. A replica changes state only when the network tells it to.
class NetObject : public GameplayObject, public ISyncedCharacter {
 public:
  using Role = CharacterSyncAgent::Role;

  void AddOnCurrentStateChangedEvent(SyncedCharacterEventOnCurrentStateChanged handler) override {
    OnCurrentStateChangedEvent += std::move(handler);
  }
  void RemoveOnCurrentStateChangedEvent(const SyncedCharacterEventOnCurrentStateChanged& handler) override {
    OnCurrentStateChangedEvent -= handler;
  }
  Transform& cachedTransform() const override { return GetTransform(); }
  const std::string& name() const override { return GetName(); }
  int networkID() const override { return networkID_; }
  /// Any id but 0 makes the object work its role out again.
  void SetNetworkID(int id) override;
  virtual void ResetNetworkRole() { syncAgent.SetRole(CalcNetworkRole()); }
  virtual void SetNetworkRoleForce(Role role, const ScriptTable& state) { syncAgent.SetRole(role); }
  virtual Role CalcNetworkRole() { return Role::Local; }

  Ref<BaseState> GetCurrentState() const override { return fsm ? fsm->currentState() : nullptr; }
  /// None unless the current state is a `T`.
  template <class T>
  Ref<T> GetCurrentState() const {
    return Cast<T>(GetCurrentState());
  }
  /// Empty when there is no such state.
  const std::string& GetCurrentStateName() const;
  const std::string& GetPreviousStateName() const;
  Ref<BaseState> GetStateByName(std::string_view stateName) const override { return fsm->GetStateByName(stateName); }

  /// A normal change, which a replica refuses.
  void ChangeActiveState(Ref<BaseState> state) { fsm->ChangeActiveState(state); }
  /// False when there is no such state, which is an error unless it is `nullable` or the object is being built.
  bool ChangeStateByName(std::string_view stateName, bool nullable = false);
  /// The only way for a replica to change state.
  void ForceChangeState(Ref<BaseState> newState, const BaseState::InitParam* param = nullptr);
  bool ForceChangeStateByName(std::string_view stateName, const BaseState::InitParam* param = nullptr);
  /// The master's state has arrived.
  void SyncRemoteState(std::string_view stateName, const BaseState::InitParam* param) override;

  /// Does nothing when there is no such state.
  void SetInitialStateName(std::string_view stateName, bool forceToInitialState);
  /// Makes the state's first clip the default one, and plays it.
  void SetInitialAnimation(const BaseState& state);

  /// True while states are still being added.
  virtual bool isBuilding() const { return false; }

  void Created() override;
  void Enabled() override;
  void Destroyed() override;
  void OnSpawned() override;
  void OnDespawned() override;

  /// With the new state's name, after every change. Declared before the agent, which subscribes as it is made.
  Event<const std::string&> OnCurrentStateChangedEvent;
  CharacterSyncAgent syncAgent{*this};
  Ref<AIBehaviors> fsm;  ///< Found on creation.

 protected:
  /// Runs once, when the object is first enabled; the place to register replicated events.
  virtual void InitNetwork() {}
  virtual void UninitNetwork() {}

  /// Sees every change of state first; see `AIBehaviors::StateChangeVerdict`.
  virtual AIBehaviors::StateChangeVerdict ChangeStateHandler(Ref<BaseState> curState, Ref<BaseState> newState);
  virtual void OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState);

 private:
  void NetworkUpdate() { syncAgent.Update(); }

  int networkID_ = 0;
  bool canSlaveChangeState_ = false;
  bool inited_ = false;
};

}  // namespace quillmoor
