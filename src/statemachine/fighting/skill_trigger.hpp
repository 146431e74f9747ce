#pragma once

#include "content/tables/skill_data.hpp"
#include "foundation/settings/game_consts.hpp"
#include "statemachine/player/player_triggers.hpp"

namespace quillmoor {

/// Turns the local player's battle keys into a dodge, a skill, the next attack of the combo, or running, and pays for
/// the skill. Its frame scopes are the combo and cancel windows of the state that carries it.
class SkillTrigger : public PlayerBaseTrigger {
 public:
  enum class SkillMask { InvincibleSkill = 1 };
  /// The fury skill counts as a `Skill`.
  enum class TransitionMask { Dodge = 1, Attack = 2, Skill = 4, Fury = 8, Run = 16 };

  /// Frames from `min` to `max`, both included; a `max` of 0 or less leaves the end open.
  struct FrameScope {
    bool Contains(int frame) const { return frame >= min && (max <= 0 || frame <= max); }

    int min = 0;
    int max = 0;
    bool triggered = false;  ///< Attack scopes are armed by the key, the others at entry.
  };
  /// An empty list accepts every frame, so an empty `attackFrames` attacks without a key.
  using FrameScopes = std::vector<FrameScope>;

  struct SkillTransform {
    int fromSkillID = 0;
    int toSkillID = 0;
  };

  void ChangeToTransitionState(AIBehaviors& fsm) override { ChangeToTransitionState(fsm, changeToSkill_); }
  /// Checks the skill once more, pays for it and enters its state.
  void ChangeToTransitionState(AIBehaviors& fsm, const SkillInitiativeData& data);

  /// SP, fury and the cooldown.
  bool CheckSkillRequirement(const SkillInitiativeData& data) const;
  bool CheckSkillCooldown(const SkillInitiativeData& data) const;
  /// Also `limitedSkillMask`.
  bool IsSkillCastable(const SkillInitiativeData& data) const;
  /// Refills the record with the skill that replaces it in this state, if one does. False when that has no row.
  bool TransfromSkill(SkillInitiativeData& skill) const;
  bool CheckTransitionMask(TransitionMask mask) const;
  bool CheckSkillMask(int mask) const;
  const FrameScopes& GetSkillFrames(int skillIdx) const;
  /// Whether the hero lies in a hit reaction from which it may roll away.
  bool IsAbleToDodgeFloor() const;
  /// The attack of the combo that this trigger leads to.
  const SkillInitiativeData& attackSkillData() const { return attackSkillData_; }

  FrameScopes dodgeFrames;
  FrameScopes runFrames;
  FrameScopes attackFrames;
  FrameScopes skillFrames;
  FrameScopes furySkillFrames;
  FrameScopes assitSkillFrames;
  bool dodgeFloorOnly = false;
  GameConsts::AttackStateID attackState = GameConsts::AttackStateID::Attack01;
  SkillMask limitedSkillMask = {};  ///< When not empty, only skills that share a bit with it pass.
  TransitionMask transitionMask = static_cast<TransitionMask>(0xffff);
  std::vector<SkillTransform> skillTransfroms;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  bool TryGetChangeToSkill(const AIBehaviors& fsm);
  bool TryDodge();
  bool TrySkill(int slot, int curFrame);
  bool TryAttack(int curFrame);
  bool TryRun(int curFrame);

  SkillInitiativeData changeToSkill_;
  SkillInitiativeData attackSkillData_;
};
ENGINE_ENUM(SkillTrigger::SkillMask, InvincibleSkill)
ENGINE_FLAGS(SkillTrigger::SkillMask)
ENGINE_ENUM(SkillTrigger::TransitionMask, Dodge, Attack, Skill, Fury, Run)
ENGINE_FLAGS(SkillTrigger::TransitionMask)

}  // namespace quillmoor
