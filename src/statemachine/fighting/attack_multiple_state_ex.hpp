#pragma once

#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/fighting/attack_target_info.hpp"
#include "statemachine/states/character_filter.hpp"

namespace quillmoor {

/// An attack on everyone whom its filter selects, anew in each update: each of them gets the buffs that are meant for
/// the attack target, and a projectile of its own.
class AttackMultipleStateEx : public AttackStateEx {
 public:
  CharacterFilter targetFilter;

 protected:
  void DoAction(AIBehaviors& fsm) override;
  void DoFaceToTarget() override {}
  void HandleAttackBuffInfo(AttackBuffInfo& info) override;
  void ClearAttackBuffs() override;
  void InstantiateProjectile(const ProjectileInfo& info) override;
  void InstantiateProjectile(const BatchProjectileInfo& info) override;

  void UpdateTargets();

  std::vector<AttackTargetInfo> targets_;

 private:
  struct BuffTarget {
    const AttackBuffInfo* info;
    Ref<FightableCharacter> character;
  };

  /// Appends one for each target, or a single unaimed one when there are no targets.
  void GenerateProjectiles(Ref<SceneObject> source, std::vector<Ref<SceneObject>>& instances);

  /// Wiped by every target update, so the exit takes off only the buffs of the state's last update.
  std::vector<BuffTarget> buffInfoTargets_;
};

}  // namespace quillmoor
