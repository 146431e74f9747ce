#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "foundation/vocabulary/combat/hit_on_info.hpp"

namespace engine {
class TextAsset;
}

namespace quillmoor {

class AIBehaviors;
class CharacterAttackBox;
class FightableCharacter;
struct AttackEffectGroup;
struct AttackEffectItem;
struct AttackInfo;
struct EncryptedCharacterEnhancement;

/// Opens and closes the attack boxes of one attacker, and tells them what to stamp their hits with.
class CharacterAttackController : public Component {
 public:
  /// Without a pool or a template for the shape, the attack has no box.
  void BeginAttack(AttackInfo& info);
  void EndAttack(AttackInfo& info);
  /// Null for an unknown id. Rows last until `ClearAttackEffects`.
  const AttackEffectItem* GetAttackEffect(int effectID) const;
  /// Forgets the rows of every name, so that the next attacker of a name reads its file again. Only while no attacker
  /// is left, as at a restart, since boxes and hits point at rows.
  static void ClearAttackEffects();

  virtual void Reset() {}
  /// Those of the owner's weapon type, else the controller's own.
  virtual const HitOnInfo* GetHitOnInfo();
  virtual const HitOnInfo* GetHitOnInfoOnParried();
  virtual std::string_view GetCurrentCharacterStateName();
  virtual int GetCurrentFuryIncReqID();
  virtual int GetCurrentHitsIncReqID();
  virtual int GetCurrentSPIncReqID();
  virtual const EncryptedCharacterEnhancement& GetAttackingEnhancement();
  /// Something has entered a box and passed its tests; it need not be a character.
  virtual void OnAttackBoxTriggered(CharacterAttackBox& box, Collider& collider) {}
  /// False makes the boxes ignore the contact. None stands for whatever is not a fighter.
  virtual bool CheckCollidedCharacter(Ref<FightableCharacter> character) { return true; }
  /// Whether its boxes detect nothing while the owner is locked. A projectile flies on regardless.
  virtual bool RestsWhileOwnerIsLocked() const { return true; }

  const std::vector<Ref<SceneObject>>& attackBoxList() const { return attackBoxList_; }

  void Created() override;
  void Destroyed() override;

  AssetRef<SceneObject> hitOnEffectProvider;
  AssetRef<SceneObject> hitOnEffectOnParriedProvider;  ///< None for the same as the other.
  AssetRef<TextAsset> attackEffectsJsonData;           ///< Read once for all objects of this name.

  // Found or filled on creation.
  Ref<FightableCharacter> owner;
  Ref<AIBehaviors> fsm;
  HitOnInfo hitOnInfo;
  HitOnInfo hitOnInfoOnParried;
  Vector3 characterHeightCenter;

 private:
  void LoadAttackEffects();
  Ref<SceneObject> SetupAttackBox(AttackInfo& info);

  const AttackEffectGroup* attackEffects_ = nullptr;
  std::vector<Ref<SceneObject>> attackBoxList_;
};

/// Also notes on which layers its boxes have touched something, for triggers to read.
class CollisionAttackController : public CharacterAttackController {
 public:
  using CollisionMask = quillmoor::CollisionMask;

  void Reset() override;
  /// Of the fighters, only opponents that can be hit count.
  void OnAttackBoxTriggered(CharacterAttackBox& box, Collider& collider) override;

  CollisionMask collisionMask = {};  ///< Grows until `Reset`.
};

}  // namespace quillmoor
