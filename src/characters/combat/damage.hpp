#pragma once

#include <optional>

#include "characters/combat/attack_context.hpp"
#include "content/tables/character_records.hpp"
#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/vocabulary/combat/hit_on_info.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"

namespace engine {
class JsonObject;
}

namespace quillmoor {

class AIBehaviors;
class BaseState;
struct StatusEffectShowData;

/// What the formula makes of one hit.
struct DamageResult {
  void Reset() { *this = {}; }
  /// The status effect that is shown as the cause of the damage; empty for none.
  std::string_view buffName() const;

  float attack = 0.0f;       ///< The attacker's, with its enhancements.
  double damage = 0.0;       ///< Before the defender's correctors.
  double baseDamage = 0.0;   ///< After defence and resistance.
  double extraDamage = 0.0;  ///< The terms for a critical, back and float hit, and for the attack type.
  ChangeStatus status = {};
  bool hitBlock = false;  ///< The defender stood its ground.
  std::shared_ptr<const StatusEffectShowData> shownBuff;

  // From this hit's enhancement sums, for the steps that follow the formula.
  float spEnh = 0.0f;
  float armorBrokenEnh = 0.0f;
  float armorBrokenResistEnh = 0.0f;
};

/// Takes the hits on a fighter: works out the damage, applies it, tells both sides, and makes the body react.
/// Hits nest: one that ends the defender's own attack lands that attack's queued hits before it goes on itself, so
/// nothing about a hit is kept anywhere but on the stack.
class Damage : public Component {
 public:
  static constexpr double MIN_DAMAGE = 1.0;
  static constexpr double MIN_HIT_BLOOD_HP = 1.0;

  struct Outcome {
    bool accepted = false;               ///< False for a dead or invincible defender, and after the battle's end.
    std::optional<DamageResult> result;  ///< None for a hit that has only its effects.
  };

  Outcome OnAttacked(const AttackContext& context);
  /// `damResBonus` is resistance beyond the cap.
  DamageResult CalcDamage(const AttackContext& context, float efficiency, float damResBonus);

  static constexpr float SafeBonus(float factor) { return factor > 0.0f ? factor : 0.0f; }
  /// Whether the effect's damage text is meant for this kind of hit.
  static bool IsAffectedByBuff(const StatusEffectShowData* data, const DamageResult& result);
  /// Whether it is a puppet that performs an assist skill of its hero.
  static bool IsAssistAttacking(Ref<FightableCharacter> attacker);
  /// Whether it is one of the local user's heroes.
  static bool IsLocalPlayer(Ref<FightableCharacter> character);
  /// In the air after a hit.
  static bool IsFloating(const FightableCharacter& character);

  void PlayHitOnData(const HitOnData& data);
  void PlayDamageEffect() { PlayHitOnData(damageEffect_); }
  void PlayNoDamageEffect() { PlayHitOnData(noDamageEffect_); }

  /// False for a state that the machine lacks.
  bool ChangeToState(std::string_view stateName, const JsonObject* param = nullptr);
  Ref<BaseState> GetDefualtDeadState() const;
  /// A dead hero's team then switches to its next hero, if it has one.
  void ChangeToDefaultDeadState();
  void ChangeToDeadState(const AttackContext& context) { ChangeToDefaultDeadState(); }

  void Created() override;

  AssetRef<SceneObject> damageEffectProvider;    ///< Has the effects and sound of a hit that does damage,
  AssetRef<SceneObject> noDamageEffectProvider;  ///< and of one that is absorbed.
  std::string defaultDeadStateName = "Dead";
  float backAttackAngle = 120.0f;  ///< The whole rear sector, in degrees; 0 for no back attacks.
  ParryData parry;

 private:
  /// The defender's status effects, and its distance, make a hit stronger.
  struct Bonus {
    float efficiency;
    const AttackEffectItem* row = nullptr;
  };

  /// On damage and on armor damage alike.
  static float ElementFactor(ChangeStatus status);
  Bonus CollectBonuses(const AttackContext& context, float efficiency);
  AttackDetailFlag RollAttackDetail(const AttackContext& context);
  /// True when it broke the armor.
  bool ApplyDamage(const AttackContext& context, const DamageResult& result);
  bool ApplyArmorBuff(const AttackContext& context, const DamageResult& result, double damage);

  // The reactions. Only the master, or a local character, decides on status effects, pushes and states.
  void ApplyStatusEffect(FightableCharacter& attacker, const AttackEffectItem* row);
  bool ApplyFlinch(const AttackContext& context, const AttackEffectItem* row);
  void ApplyParryEffect(const AttackContext& context);
  void ApplyInjureState(const AttackContext& context, const AttackEffectItem* row, bool armorJustBroken);
  void ApplyDeath(const AttackContext& context);
  bool TryApplyHitEffect(const AttackContext& context);
  bool TryApplyArmorBrokenState(bool armorJustBroken);
  static bool IsIgnoreArmorOnFlinch(const AttackContext& context, const FightableCharacter& defender);

  Ref<AIBehaviors> fsm_;
  Ref<FightableCharacter> character_;
  HitOnData damageEffect_;
  HitOnData noDamageEffect_;
  float cosBackAttAngle_ = 1.0f;
  float cosParryAngle_ = 1.0f;
};

}  // namespace quillmoor
