#include "content/tables/status_effect_data.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {

/// Holds by chance, and then not again for the row's cooldown.
class RatioCoolDownCondition : public FixedCondition {
 public:
  void Tick() override {
    if (cooldownTime > 0.0f) cooldownTime -= Time::Delta();
  }

  float triggerRatio = 1.0f;  ///< Probability, 0 to 1. A row replaces it.
  float cooldownTime = 0.0f;  ///< Seconds left; it runs from the creation of the effect's instance.
  bool startWithCooldown = true;

 private:
  void Init(FightableCharacter&) override {
    const StatusEffectData* row = effectData();
    if (!row) return;
    triggerRatio = row->triggerRatio;
    cooldownTime = startWithCooldown ? row->logicCooldownTime : 0.0f;
  }

  bool Evaluate(FightableCharacter&, const ConditionArgs&) override {
    if (!MathHelper::TestRatio(triggerRatio) || cooldownTime > 0.0f) return false;
    if (!ignoreResetOnEvaluating) cooldownTime = effectData() ? effectData()->logicCooldownTime : 0.0f;
    return true;
  }
};

ENGINE_TYPE(RatioCoolDownCondition, FixedCondition) {
  type.Field("triggerRatio", &RatioCoolDownCondition::triggerRatio)
      .Field("cooldownTime", &RatioCoolDownCondition::cooldownTime)
      .Field("startWithCooldown", &RatioCoolDownCondition::startWithCooldown);
}

}  // namespace quillmoor
