#pragma once

#include "statemachine/states/character_base_state.hpp"
#include "statemachine/states/character_filter.hpp"

namespace quillmoor {

/// Puts an effect on the characters around its own, at a frame of the clip and perhaps again at intervals: auras, and
/// casts that buff. It counts frames, so a slowed animation delays it.
class StatusEffectState : public CharacterBaseState {
 public:
  enum class TargetType { Friend, Opponent, Owner };
  enum class ExecutionMode { Once, Loop };

  struct ExecutionInfo {
    bool isValid() const { return !effectName.empty(); }

    float detectionRadius = 1.0f;
    std::string effectName;
    int effectLevel = 0;
  };

  /// Other settings, and further effects and sounds, for one pass of a state that loops.
  struct StateLoopInfo {
    int stateLoopedTimes = 0;
    std::vector<StateFX> stateFXs;
    std::vector<AudioInfo> audioInfos;
    ExecutionInfo executionInfo;
  };

  void Created() override;

  TargetType targetType = TargetType::Friend;
  float detectionRadius = 1.0f;
  int startFrame = 0;
  ExecutionMode executionMode = ExecutionMode::Once;
  int interval = 0;  ///< Frames. A target that still has the effect from this state is passed over.
  std::string effectName;
  int effectLevel = 0;                          ///< 0 for the level of the state's skill.
  bool loadPlayerEffectDataFromConfig = false;  ///< Adds by row, as a skill buff, rather than by name.
  bool affectSelf = false;
  bool removeOnEnd = false;
  bool removeOnAway = false;
  bool puppetOnly = false;     ///< Of the friends or opponents.
  float awayThreshold = 0.0f;  ///< How far beyond the radius a target may stray.
  std::vector<StateLoopInfo> stateLoopInfos;

 protected:
  using Characters = std::vector<Ref<FightableCharacter>>;

  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override { return CharacterBaseState::PreAction(fsm) && fightableCharacter_; }
  void DoAction(AIBehaviors& fsm) override;
  void onNewStateLoop(int lastTimes) override;

  /// Fills the empty list with the candidates of one application.
  virtual void SelectTargets(Characters& targets);

 private:
  void InitExecutionInfo(const ExecutionInfo& info);
  void UninitExecutionInfo();
  void UpdateExecutionInfo();
  void AddEffectToValidTargets(const Characters& targets);
  bool AddBuffToTarget(const std::string& buffName, int buffLevel, FightableCharacter& target);
  void RemoveEffectFromAwayCharacters();
  bool IsWithin(Ref<FightableCharacter> target, float radius) const;

  /// Null for a pass without a record, and in a state that does not loop.
  StateLoopInfo* GetStateLoopInfo(int loopedTimes);
  void UninitStateLoopInfo(int loopedTimes);
  void UpdateStateLoopInfo(AIBehaviors& fsm);

  ExecutionInfo executionInfo_;
  ExecutionInfo curInfo_;
  Characters affectedCharacters_;
  int ticker_ = 0;  ///< Frames to the next application; negative when none is left.
};
ENGINE_ENUM(StatusEffectState::TargetType, Friend, Opponent, Owner)
ENGINE_ENUM(StatusEffectState::ExecutionMode, Once, Loop)

/// Takes its candidates from a filter instead of by `targetType`.
class StatusEffectStateEx : public StatusEffectState {
 public:
  CharacterFilter targetFilter;
  bool loopingFilter = false;  ///< Selects anew for every application, rather than once in a run.

 protected:
  void StateEnded(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;
  void SelectTargets(Characters& targets) override;

 private:
  void ForgetTargets();

  bool willFilterFirstLoop_ = true;
  Characters keptTargets_;
};

}  // namespace quillmoor
