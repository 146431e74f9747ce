#pragma once

#include <optional>

#include "engine/core/types/enum.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"

namespace quillmoor {

/// One row of a trigger's table. The first row is the fallback; among the later ones, that of the highest level which
/// is not above the character's `strategyLevel` wins, provided that it is above the first's.
template <class Args>
struct StrategyOfLevel {
  int strategyLevel = 0;
  Args args;
};

/// A timer whose length depends on the character's strategy level.
class StrategyTimerTrigger : public CharacterBaseTrigger {
 public:
  struct StrategyArgs {
    float duration = 1.0f;
    float plusOrMinusDuration = 0.0f;  ///< An even spread.
  };
  using StrategyByLevel = StrategyOfLevel<StrategyArgs>;

  std::vector<std::optional<StrategyByLevel>> strategies = {std::nullopt};

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }

 private:
  std::optional<float> targetTime_;  ///< None without a strategy.
};

/// After a delay, draws one of several weighted states to enter. It draws every frame until one is available.
class CharacterActionTrigger : public CharacterBaseTrigger {
 public:
  enum class TargetType { Opponent, Friend, Superior };

  /// The closest target of that type must be within this band.
  struct TargetFilter {
    TargetType targetType = TargetType::Opponent;
    float distanceMin = 0.0f;
    float distanceMax = 1.0f;
  };

  struct Action {
    float probability = 0.0f;  ///< A sum below 1 leaves frames without a pick.
    std::string stateName;
    bool enableFilter = false;
    TargetFilter targetFilter;
  };

  struct StrategyArgs {
    /// Draws a new `delay`.
    void Setup();

    float delayMin = 0.0f;  ///< Seconds of state time.
    float delayMax = 0.0f;
    std::vector<Action> actions;
    float delay = 0.0f;
  };
  using StrategyByLevel = StrategyOfLevel<StrategyArgs>;

  void ChangeToTransitionState(AIBehaviors& fsm) override;

  std::vector<std::optional<StrategyByLevel>> strategies = {std::nullopt};  ///< Not to be resized once armed.

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }

 private:
  bool TryCalcNextAction(const BaseState& state);
  bool IsActionAvailable(const Action& action) const;
  Ref<Character> GetActionTarget(TargetType targetType) const;

  StrategyArgs* nextStrategy_ = nullptr;
  const Action* nextAction_ = nullptr;
};
ENGINE_ENUM(CharacterActionTrigger::TargetType, Opponent, Friend, Superior)

}  // namespace quillmoor
