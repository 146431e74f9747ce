/*
 * Starts the sum with one stack's enhancement and works out what each other stack is worth.
 */
#include "statuseffects/logics/enhancements/stacked_enhancement_logic.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(StackedEnhancementLogic, ConditionalLogic) {
  type.Field("enhancement", &StackedEnhancementLogic::enhancement);
}

void StackedEnhancementLogic::OnStart() {
  if (const StatusEffectData* row = effectData()) enhancement.From(*row);
  ConditionalLogic::OnStart();
  accumulatedEnhancement_->Reset(enhancement);
}

CharacterEnhancement StackedEnhancementLogic::EnhancementOf(const InnerData& layer) const {
  // A stack without a row counts as `enhancement`, which holds the starting row's values if there
  // was one.
  CharacterEnhancement values = enhancement;
  if (layer.effectData) values.From(*layer.effectData);
  return values;
}

}  // namespace quillmoor
