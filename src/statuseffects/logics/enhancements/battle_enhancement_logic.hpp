#pragma once

#include "statuseffects/logics/enhancements/stacked_enhancement_logic.hpp"

namespace quillmoor {

/// An enhancement that counts only in the hits that it accepts. The character asks it for every hit.
class BattleEnhancementLogic : public StackedEnhancementLogic {
 public:
  enum class TriggerType { OnAttacking, OnDefending };

  void OnStart() override;
  void OnFinish() override;
  bool OnUpdate() override;

  /// `ignoredDetail` names what is not known about the hit yet, and so is not required of it.
  bool EvaluateConditions(bool isAttacking, Ref<FightableCharacter> other, AttackType hitType,
                          AttackSkillType hitSkillType, int projectileID, AttackDetailFlag detail,
                          AttackDetailFlag ignoredDetail);
  /// Reaches the root conditions only.
  void SetIgnoreConditionResetOnEvaluating(bool ignore);
  const EncryptedCharacterEnhancement& GetFinalEnhancement() const { return accumulatedEnhancement(); }

  TriggerType triggerType = TriggerType::OnAttacking;
  AttackFlag attackType = {};  ///< Any of them; none accepts all.
  SkillFlag attackSkillType = {};
  AttackDetailFlag attackDetailType = {};  ///< All of them.
  std::vector<int> projectileIDs;
  ProjectileIDCheckMode projectileCheckMode = ProjectileIDCheckMode::Contain;

 private:
  bool CheckTriggerType(bool isAttacking) const;
  bool CheckAttackType(AttackType type) const;
  bool CheckAttackSkillType(AttackSkillType type) const;
  bool CheckAttackDetailType(AttackDetailFlag detail, AttackDetailFlag ignored) const;
  bool CheckProjectileID(int id) const { return AcceptsProjectile(projectileIDs, projectileCheckMode, id); }

  std::string enhMapKey_;
};
ENGINE_ENUM(BattleEnhancementLogic::TriggerType, OnAttacking, OnDefending)

}  // namespace quillmoor
