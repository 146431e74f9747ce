/*
 * Listens to its bearer's attacks and adds status effects to the victim of a hit that passes the
 * filters and a random roll. OnStart subscribes and OnFinish removes the same object and method,
 * so the two must stay paired. The work happens in the event handler; OnUpdate only reports that
 * the logic is still busy.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "statuseffects/conditions/logic_condition.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"
#include "statuseffects/selection.hpp"

namespace quillmoor {

/// Gives the bearer's hits of one kind a chance to put effects on their victim.
class AttackAddOnEffects : public CharacterBaseLogic {
 public:
  enum class Option { RandomEffect, AllEffects };

  void OnStart() override {
    if (const StatusEffectData* row = effectData()) triggerRatio = row->triggerRatio;
    character_->onAttacking += {this, &AttackAddOnEffects::OnAttacking};
  }

  bool OnUpdate() override { return true; }
  void OnFinish() override { character_->onAttacking -= {this, &AttackAddOnEffects::OnAttacking}; }
  bool IsAvailable() override { return CharacterBaseLogic::IsAvailable() && condition.Check(*character_); }

  LogicCondition condition;
  AttackType attackType = AttackType::PhysicalAttack;
  float triggerRatio = 0.0f;  ///< Probability, 0 to 1. A row replaces it.
  Option option = Option::RandomEffect;
  std::vector<std::string> addOnEffects;

 private:
  void OnAttacking(const FightContext& hit) {
    const Ref<FightableCharacter> victim = hit.character;
    // The condition is asked about the bearer, not the victim, and again for each hit, so it can
    // change while the effect runs.
    if (!IsEffectRunning() || !condition.Check(*character_) || hit.attackType != attackType || !victim) return;
    // One roll decides for the whole list: at 0.3 with AllEffects, a hit brings all the effects or
    // none.
    if (!MathHelper::TestRatio(triggerRatio)) return;
    for (const std::string& name : AllOrRandomOne(addOnEffects, option == Option::AllEffects)) {
      victim->AddStatusEffect(name, owner_);
    }
  }
};
ENGINE_ENUM(AttackAddOnEffects::Option, RandomEffect, AllEffects)

ENGINE_TYPE(AttackAddOnEffects, CharacterBaseLogic) {
  type.Field("condition", &AttackAddOnEffects::condition)
      .Field("attackType", &AttackAddOnEffects::attackType)
      .Field("triggerRatio", &AttackAddOnEffects::triggerRatio)
      .Field("option", &AttackAddOnEffects::option)
      .Field("addOnEffects", &AttackAddOnEffects::addOnEffects);
}

}  // namespace quillmoor
