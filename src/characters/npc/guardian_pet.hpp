#pragma once

#include "characters/entity/character.hpp"
#include "content/tables/companion_data.hpp"

namespace quillmoor {

class FightableCharacter;
class GuardianPet;

/// Picks places for a pet in a ring above the character that it circles.
struct GuardianPetPointProvider {
  void Setup(const GuardianPet& pet, const Character& target);
  /// A random offset from the target, not a position.
  Vector3 CalcPoint() const;

  float radiusMin = 1.0f;
  float radiusMax = 2.0f;
  float heightMin = 1.0f;
  float heightMax = 2.0f;
  Ref<Transform> selfTr;
  Ref<Transform> targetTr;
};

/// A small companion that floats around a player and goes when that player dies. It cannot be hit.
class GuardianPet : public Character {
 public:
  /// The table names the "guardianPetID".
  void Setup(Ref<FightableCharacter> newOwner, const ScriptTable& gpetDataRaw);
  /// To a new place around its owner.
  void ResetPosition();
  /// Back to the pool "GuardianPet", or else destroyed.
  void Kill();

  int guardianPetID() const { return guardianPetData.guardianPetID; }

  void OnDespawned() override;
  void Destroyed() override;

  GuardianPetPointProvider bornPoint;

  Ref<FightableCharacter> owner;
  GuardianPetData guardianPetData;

 private:
  void BuildCommandTransInfos();
  void OnOwnerDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender) { Kill(); }
  void LeaveOwner();
};

}  // namespace quillmoor
