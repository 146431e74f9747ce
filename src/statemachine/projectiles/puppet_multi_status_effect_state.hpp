#pragma once

#include "content/tables/status_effect_data_manager.hpp"
#include "statemachine/projectiles/affected_characters.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Keeps several status effects on the characters around its own, timed by animation frames. For a puppet the tables
/// can add more: each is a copy of the first entry, and lasts from when the puppet's owner has the buff that it
/// requires until the state ends.
class PuppetMultiStatusEffectState : public CharacterBaseState {
 public:
  enum class TargetType { Friend, Opponent, Owner };
  enum class ExecutionMode { Once, Loop };
  enum class BuffLevelFrom { Default, OwnerBuffLevel };

  struct StateBuffInfo {
    bool isValid() const { return !effectName.empty(); }

    TargetType targetType = TargetType::Friend;
    float detectionRadius = 1.0f;  ///< At 0 or less the character itself is always in reach.
    int startFrame = 0;
    ExecutionMode executionMode = ExecutionMode::Once;
    int interval = 0;  ///< Frames.
    std::string effectName;
    BuffLevelFrom levelFrom = BuffLevelFrom::Default;
    int effectLevel = 0;
    bool loadPlayerEffectDataFromConfig = false;  ///< As a buff with its table row; otherwise the level is not used.
    bool affectSelf = false;
    bool addOnAnyTime = false;  ///< Tries in every update, due or not.
    bool removeOnEnd = false;
    bool removeOnAway = false;
    bool puppetOnly = false;
    float awayThreshold = 0.0f;
  };

  void Destroyed() override;

  std::vector<StateBuffInfo> stateBuffInfos;

 protected:
  struct ExecutionInfo {
    StateBuffInfo info;
    int ticker = 0;  ///< Frames to the next application.
    AffectedCharacters affectedCharacters;
  };

  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override { return CharacterBaseState::PreAction(fsm) && fightableCharacter_; }
  void DoAction(AIBehaviors& fsm) override;
  virtual void UpdateExecutionInfo(ExecutionInfo& execution);

 private:
  ExecutionInfo& InitExecutionInfo(const StateBuffInfo& info);
  static void UninitExecutionInfo(ExecutionInfo& execution);
  void StopListening();
  void TryAddStatusEffectFromConfig();
  void OnOwnerBuffAdded(Ref<FightableCharacter> maker, const std::string& buffName, StatusEffectType type);

  void RemoveEffectFromAwayCharacters(ExecutionInfo& execution) const;
  ScratchList<Ref<FightableCharacter>> GatherCandidates(const StateBuffInfo& info) const;
  void AddEffectToValidTargets(ExecutionInfo& execution) const;
  bool IsWithin(FightableCharacter& target, float radius) const;
  int CalcEffectLevel(const StateBuffInfo& info) const;
  bool AddBuffToTarget(const StateBuffInfo& info, FightableCharacter& target) const;

  Ref<FightableCharacter> owner_;
  /// Shared, because an effect that lands on the owner can add to the list while it is walked.
  std::vector<std::shared_ptr<ExecutionInfo>> executionInfos_;
  StatusEffectDataManager::EffectStateRows buffData_;
};
ENGINE_ENUM(PuppetMultiStatusEffectState::TargetType, Friend, Opponent, Owner)
ENGINE_ENUM(PuppetMultiStatusEffectState::ExecutionMode, Once, Loop)
ENGINE_ENUM(PuppetMultiStatusEffectState::BuffLevelFrom, Default, OwnerBuffLevel)

}  // namespace quillmoor
