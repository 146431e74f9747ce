#pragma once

#include <span>
#include <string_view>

#include "engine/core/math/vector.hpp"
#include "engine/core/ref.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"

namespace quillmoor {

class FightableCharacter;
struct AttackEffectItem;
struct EncryptedCharacterEnhancement;
struct HitOnInfo;

/// One hit on its way to the defender. Hits nest, so each has its own context. It only borrows from the attacker and
/// the attack's record: keep neither it nor its pointers beyond the call. Any of them may be null.
struct AttackContext {
  Ref<FightableCharacter> attacker;
  std::string_view attackStateName;
  int projectileID = 0;  ///< 0 for melee.
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;

  // The attacker's gains, and the ids under which they count once for a whole attack.
  int furyIncReqID = 0;
  int hitsIncReqID = 0;
  int spIncReqID = 0;
  int furyIncreasement = 0;
  int hitsIncreasement = 0;
  int spIncreasement = 0;
  float spRecOnTarDead = 0.0f;
  float hitBlood = 0.0f;  ///< These two add to the attacker's own chance and share of life steal.
  float hitBloodHPRatio = 0.0f;

  float efficiency = 0.0f;          ///< The factor on the damage. 0 counts as 1; below 0 the hit has only its effects.
  float damBonusByDistance = 0.0f;  ///< Efficiency gained for each unit from `characterPosOnStart` to the defender.
  Vector3 characterPosOnStart;
  float tpDamage = 0.0f;
  float critRatio = 0.0f;  ///< These two feed no formula.
  float buffDamage = 0.0f;
  const EncryptedCharacterEnhancement* attackingEnhancement = nullptr;
  std::span<const StatusEffectBonusEffect> buffAgainstBonusEffects;  ///< Against a defender that carries the effect.
  const AttackBoxBuffInfo* attackBoxBuffInfo = nullptr;              ///< Comes with breaking the armor.

  const AttackEffectItem* attackEffect = nullptr;
  const HitOnInfo* hitOnInfo = nullptr;
  const HitOnInfo* hitOnInfoOnParried = nullptr;
  HitEffectType hitEffectType = HitEffectType::None;
  HitEffectIntensity hitEffectIntensity = HitEffectIntensity::Min;
  bool forceApplyHitEffect = false;  ///< Past armor and protection.
  bool ignoreHitEffect = false;      ///< No hit reaction at all, not even a renewed float.

  Vector3 flinchCenter;
  Vector3 flinchDirection = Vector3::forward;  ///< Level, and of length 1.
  bool ignoreArmorOnFlinch = false;
};

/// What a state tells its character as an attack begins, and whom the character has locked on to in answer.
struct PreAttackContext {
  using DirMode = PreAttackDirMode;

  /// The one shared record, refilled except for `furyIncReqID`. Copy it to keep it.
  static PreAttackContext& Get(DirMode dirMode, AutoLockInfo* firstLock = nullptr);

  DirMode dirMode = DirMode::None;
  AutoLockInfo* firstLock = nullptr;  ///< The state's own record, or null.
  Ref<FightableCharacter> lockedTarget;
  int furyIncReqID = 0;
};

}  // namespace quillmoor
