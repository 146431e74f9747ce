#pragma once

#include <optional>
#include <string>

#include "characters/combat/attack_info.hpp"
#include "characters/combat/character_attack_controller.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

class Projectile;

/// An attack box of a projectile's state. Its times are seconds of state time, and take the place of the frames.
struct ProjectileAttackInfo : AttackInfo {
  float startTime = 0.0f;
  float endTime = 0.0f;
  float loopIntervalTime = 0.0f;
};

/// A launcher's own skill numbers. Only those above 0 replace a box's.
struct ProjectileEfficiencyAdjustData {
  void ApplyAdjustData(ProjectileAttackInfo& info) const;

  float attackEfficiency = 0.0f;
  int effectID = 0;
  float buffDamage = 0.0f;
};

/// A projectile as an attacker. It answers with what was true at its launch, so that a late hit still counts for the
/// attack that launched it.
class ProjectileController : public CollisionAttackController {
 public:
  /// Once, after the object has joined the scene and before its machine first runs.
  void Setup(Ref<FightableCharacter> newOwner, Ref<FightableCharacter> newTarget, Vector3 initPos,
             std::string_view stateName, int furyID, int hitsID, int spID,
             std::optional<ProjectileEfficiencyAdjustData> adjustData = std::nullopt);

  void AdjustSkillEfficiency(ProjectileAttackInfo& info) const;
  void ResetTarget(Ref<FightableCharacter> newTarget) { target = newTarget; }
  void RecordHistoryTarget(Ref<FightableCharacter> character) { historyTargets.push_back(character); }

  /// A projectile's own effects come before those of the owner's weapon.
  const HitOnInfo* GetHitOnInfo() override;
  const HitOnInfo* GetHitOnInfoOnParried() override;
  std::string_view GetCurrentCharacterStateName() override { return characterStateName; }
  int GetCurrentFuryIncReqID() override { return furyIncReqID; }
  int GetCurrentHitsIncReqID() override { return hitsIncReqID; }
  int GetCurrentSPIncReqID() override { return spIncReqID; }
  const EncryptedCharacterEnhancement& GetAttackingEnhancement() override { return attackingEnhancement; }
  bool CheckCollidedCharacter(Ref<FightableCharacter> character) override;
  bool RestsWhileOwnerIsLocked() const override { return false; }

  void Destroyed() override;

  int projectileID = 0;  ///< Carried by its hits, for the effects that care which projectile it was.

  Ref<Projectile> projectile;
  Ref<FightableCharacter> target;
  bool onlyValidToTarget = false;  ///< While there is a target it flies through everything else, walls included.
  Vector3 targetInitPos;           ///< Where the target stood as the attack began, or `UtilEx::INVALID_POS`.
  std::string characterStateName;
  int furyIncReqID = 0;
  int hitsIncReqID = 0;
  int spIncReqID = 0;
  EncryptedCharacterEnhancement attackingEnhancement;
  std::vector<Ref<FightableCharacter>> historyTargets;
  std::optional<ProjectileEfficiencyAdjustData> efficiencyAdjustData;
};

}  // namespace quillmoor
