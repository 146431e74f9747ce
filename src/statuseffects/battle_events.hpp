#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "foundation/vocabulary/character_kinds.hpp"
#include "foundation/vocabulary/combat/attack_kinds.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"
#include "foundation/vocabulary/status_effect_kinds.hpp"

namespace quillmoor {

class FightableCharacter;

/// One bit for each battle event of a character.
enum class BattleEventFlag {
  OnHPChanged = 1 << 0,
  OnSPChanged = 1 << 1,
  OnTPChanged = 1 << 2,
  OnFuryChanged = 1 << 3,
  OnAttacking = 1 << 4,
  OnAttacked = 1 << 5,
  OnDamaged = 1 << 6,
  OnParried = 1 << 7,
  OnBuffAdded = 1 << 8,  ///< It was given an effect.
  OnNewState = 1 << 9,
  OnAttackingBuff = 1 << 10,    ///< Its hit gave someone an effect.
  OnBuffAdding = 1 << 11,       ///< It is giving someone an effect.
  OnAssistAttacking = 1 << 12,  ///< Its puppet hit with an assist skill.
  OnPuppetGanerated = 1 << 13,
  OnBuffRemoved = 1 << 14,
  OnCastSkill = 1 << 15,
  OnActivate = 1 << 16,  ///< It was switched in as the active hero.
  OnDeactivate = 1 << 17,
};
ENGINE_ENUM(BattleEventFlag, OnHPChanged, OnSPChanged, OnTPChanged, OnFuryChanged, OnAttacking, OnAttacked, OnDamaged,
            OnParried, OnBuffAdded, OnNewState, OnAttackingBuff, OnBuffAdding, OnAssistAttacking, OnPuppetGanerated,
            OnBuffRemoved, OnCastSkill, OnActivate, OnDeactivate)
ENGINE_FLAGS(BattleEventFlag)

/// The events that carry each kind of argument. A condition tests an argument only for those.
namespace Flags {

constexpr BattleEventFlag MakeFlag(std::initializer_list<BattleEventFlag> flags) {
  BattleEventFlag all = {};
  for (const BattleEventFlag flag : flags) all |= flag;
  return all;
}

using enum BattleEventFlag;
inline constexpr auto AttackType =
    MakeFlag({OnAttacking, OnAssistAttacking, OnAttacked, OnDamaged, OnParried, OnAttackingBuff});
inline constexpr auto ChangeStatus = AttackType | MakeFlag({OnHPChanged, OnSPChanged, OnTPChanged, OnFuryChanged});
inline constexpr auto StateType = OnNewState;
inline constexpr auto SelfStates = AttackType | StateType;
inline constexpr auto OpponentStates = AttackType;
inline constexpr auto SelfStatesEx = OnNewState;
inline constexpr auto BuffType = MakeFlag({OnBuffAdded, OnAttackingBuff, OnBuffAdding, OnBuffRemoved});
inline constexpr auto PuppetType = OnPuppetGanerated;
inline constexpr auto SkillSlotType = OnCastSkill;

}  // namespace Flags

/// A set of StatusEffectType values.
enum class BuffFlag { Buff = 1, Debuff = 2 };
ENGINE_ENUM(BuffFlag, Buff, Debuff)
ENGINE_FLAGS(BuffFlag)

constexpr BuffFlag ToBuffFlag(StatusEffectType type) {
  return type == StatusEffectType::Buff     ? BuffFlag::Buff
         : type == StatusEffectType::Debuff ? BuffFlag::Debuff
                                            : BuffFlag{};
}

/// Whether a hit's projectile must be among the listed ones, or must not.
enum class ProjectileIDCheckMode { Contain, NotContain };
ENGINE_ENUM(ProjectileIDCheckMode, Contain, NotContain)

/// An empty list accepts every hit.
bool AcceptsProjectile(const std::vector<int>& projectileIDs, ProjectileIDCheckMode mode, int projectileID);

/// A designer's mask with no bits accepts everything.
template <class Flag>
constexpr bool AcceptsFlag(Flag mask, Flag actual) {
  return mask == Flag{} || HasAny(mask, actual);
}

/// What conditions are evaluated against. The texts belong to the event, so they are good only until an action runs.
struct ConditionArgs {
  /// For an evaluation outside any event.
  static const ConditionArgs INVALID;

  void Reset() { *this = {}; }

  Ref<FightableCharacter> target;  ///< The other character of the event.
  BattleEventFlag eventType = {};
  ChangeStatus changeStatus = {};
  WeaponFlag weaponType = {};
  AttackFlag attackType = {};
  SkillFlag attackSkillType = {};
  double damage = 0.0;
  double actualDamage = 0.0;
  double shieldResistDamage = 0.0;
  float attackerAttack = 0.0f;
  float attackerActualAttack = 0.0f;
  int projectilID = 0;
  StateFlag stateType = {};
  std::string_view selfState;
  std::string_view selfPrevState;
  std::string_view opponentState;
  BuffFlag buffType = {};
  std::string_view buffName;
  double hpChange = 0.0;
  int skillSlotIndex = 0;
  bool characterActived = false;
  bool characterDeactived = false;
};

inline constexpr ConditionArgs ConditionArgs::INVALID{};

/// The numbers that an action may scale with.
struct ActionArgs {
  double damage = 0.0;
  double actualDamage = 0.0;
  float attackerAttack = 0.0f;
  float attackerActualAttack = 0.0f;
  float makerAttack = 0.0f;
  double totalDamage = 0.0;  ///< These two are what the bearer has taken since the logic started, if it is recorded.
  double totalActualDamage = 0.0;
  double shieldResistDamage = 0.0;
};

}  // namespace quillmoor
