#pragma once

#include <optional>

#include "statemachine/fighting/skill_trigger.hpp"

namespace quillmoor {

/// Chooses the next dodge, attack or skill of a hero that the AI drives. At each entry of its state it draws the kind
/// of action, and then tries that whenever the `SkillTrigger` beside it would allow it.
class SkillTriggerAI : public PlayerBaseTrigger {
 public:
  enum class ActionType { None, Dodge, Attack, Skill };

  struct StrategyArgs {
    // The share of an action that the state does not allow is dropped, not passed on.
    float dodgeProbability = 0.2f;
    float attackProbability = 0.4f;
    float skillProbability = 0.4f;
    bool attackByDefault = true;  ///< Attacks while the drawn action is not possible.
    float dodgeDistance = 6.0f;   ///< From attackers that are not heroes.
    float skillMinSPRatio = 0.0f;
    float skillMinSPRatioRange = 0.0f;  ///< A random spread to either side.
  };

  struct StrategyByLevel {
    int strategyLevel = 0;
    StrategyArgs args;
  };

  void ChangeToTransitionState(AIBehaviors& fsm) override;
  /// Whether the frame lies in a window of that slot. The AI's own choice of skills does not wait for these windows.
  bool CheckSkillFrames(int skillIdx, int curFrame) const;
  /// No skill is kept from the AI as such; one without an AI row is never chosen.
  static bool CheckIfSkillIsIgnoredByAI(int skillID) { return false; }

  /// The first is the default, which a later one of a higher level replaces for heroes that have reached it.
  std::vector<std::optional<StrategyByLevel>> strategies = {std::nullopt};

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  /// The castable skills of the highest priority so far.
  struct SkillWeightsInfo {
    struct Candidate {
      std::shared_ptr<const SkillAIData> row;
      int slot;
    };

    void Reset();
    void Offer(std::shared_ptr<const SkillAIData> row, int slot);
    /// By weight; null when there is none.
    const Candidate* Draw() const;

    std::vector<Candidate> skillAIDatas;
    int maxSkillPriority = -1;
    float totalWeight = 0.0f;
  };

  bool IsValidPlayer() const;
  static Ref<SkillTrigger> FindSkillTrigger(const AIBehaviors& fsm);
  std::optional<StrategyArgs> GetNextStrategy() const;
  ActionType CalcNextAction() const;
  void ResetRequiredSPRation();

  bool TryAttack();
  bool TrySkill();
  bool IsSPEnough(float value) const;
  void TestSkillCastableAndCalcWeight(int skillIndex);
  bool IsButtonReady(int skillIndex) const;
  bool IsWorthCasting(const SkillAIData& row) const;
  std::optional<SkillAIData::DistanceInfo> GetSkillDistanceInfo(const SkillAIData& row) const;

  bool TryDodge();
  bool TryDodgePlayer(Player& target) const;
  bool TryDodgeNormal(const FightableCharacter& target) const;
  bool IsThreatenedBy(const FightableCharacter& target, float reach, SkillShapType shape) const;

  Ref<SkillTrigger> sklTrigger_;
  ActionType nextAction_ = ActionType::None;
  std::optional<StrategyArgs> nextStrategy_;
  float requiredSP_ = 0.0f;
  SkillWeightsInfo skillWeightsInfo_;
  SkillInitiativeData changeToSkill_;
};

}  // namespace quillmoor
