#pragma once

#include "content/tables/status_effect_data_manager.hpp"
#include "statemachine/projectiles/area_effect.hpp"
#include "statemachine/projectiles/projectile_move_states.hpp"
#include "statemachine/states/character_filter.hpp"

/// Projectiles that do not hit but are areas: a healing circle, a poison cloud.
namespace quillmoor {

class ProjectileStatusEffectState : public ProjectileMoveState, public AreaEffectInfo {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

  AreaEffectExecution execution_;  ///< Its timer carries over from one entry to the next.
};

/// Also offers the effect to those whom a filter chooses. Both detections count down the one timer.
class ProjectileStatusEffectStateEx : public ProjectileStatusEffectState {
 public:
  CharacterFilter targetFilter;

 protected:
  void DoAction(AIBehaviors& fsm) override;
};

/// Several areas. The tables can add more under the projectile's name: each is a copy of the first with another effect,
/// and lasts from when the owner has the buff that it requires until the state ends.
class ProjectileMultiStatusEffectState : public ProjectileMoveState {
 public:
  using StateBuffInfo = AreaEffectInfo;

  void Destroyed() override { StopListening(); }

  std::string projectileName;
  std::vector<StateBuffInfo> stateBuffInfos;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  struct ExecutionInfo : AreaEffectExecution {
    StateBuffInfo info;
  };

  ExecutionInfo& InitExecutionInfo(const StateBuffInfo& info);
  void StopListening();
  void TryAddStatusEffectFromConfig();
  void OnOwnerBuffAdded(Ref<FightableCharacter> maker, const std::string& buffName, StatusEffectType type);

  Ref<FightableCharacter> owner_;  ///< Whom it listens to; the controller may be destroyed before this state.
  /// Shared, because an effect that lands on the owner can add to the list while it is walked.
  std::vector<std::shared_ptr<ExecutionInfo>> executionInfos_;
  StatusEffectDataManager::EffectStateRows buffData_;
};

}  // namespace quillmoor
