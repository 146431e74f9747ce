#pragma once

#include "characters/fighter/fightable_character.hpp"

namespace quillmoor {

struct PuppetData;

/// A fighter that another has summoned. It takes its strength and its faction from that owner, and its hits count as
/// the owner's.
class Puppet : public FightableCharacter {
 public:
  /// Without an owner, as in preloading, it gets token attributes. Without data only the links are stored.
  void Setup(const PuppetData* data, Ref<FightableCharacter> newOwner, bool diesWithOwner, std::string_view detailState,
             int buffLevel, float hpBonus);

  int faction() const override { return owner ? owner->faction() : FightableCharacter::faction(); }
  Ref<FightableCharacter> GetOwner() override { return owner ? owner->GetOwner() : Ref<FightableCharacter>(this); }
  void AddSubordinate(Ref<Character> subordinate) override;
  Role CalcNetworkRole() override;
  bool IsStateFxsEnabled() override;
  int GetBuffLevelByStateName(std::string_view stateName) override;
  bool TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) override;
  void OnAttacking(FightableCharacter& defender, const HitReport& hit) override;
  void OnAttacked(FightableCharacter& attacker, const HitReport& hit) override;
  void OnDeadStateEnd() override;

  void Created() override;
  void OnDespawned() override;
  void Destroyed() override;

  int puppetID = 0;
  std::string attackDetailState;  ///< The owner's state whose skill data it fights with; empty for its own.
  int ownerBuffLevel = 0;
  Ref<FightableCharacter> owner;
  bool dieWithOwner = false;

 private:
  bool UsesOwnersSkill() const { return owner && !attackDetailState.empty(); }
  void OnOwnerDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender);
  void LeaveOwner();
};

}  // namespace quillmoor
