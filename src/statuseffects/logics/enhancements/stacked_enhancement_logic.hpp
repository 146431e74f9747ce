#pragma once

#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/logics/conditional_logic.hpp"

namespace quillmoor {

/// Base of the logics whose enhancement is the sum over their effect's stacks, each by the row that it came with.
class StackedEnhancementLogic : public ConditionalLogic {
 public:
  void OnStart() override;
  void OnAccumulate(const InnerData& layer) override { accumulatedEnhancement_->Merge(EnhancementOf(layer)); }
  void OnAccumulationDecrease(const InnerData& layer) override {
    accumulatedEnhancement_->Subtract(EnhancementOf(layer));
  }

  const EncryptedCharacterEnhancement& accumulatedEnhancement() const { return *accumulatedEnhancement_; }

  CharacterEnhancement enhancement;  ///< Of one stack. A row replaces it.

 protected:
  const std::shared_ptr<EncryptedCharacterEnhancement> accumulatedEnhancement_ =
      std::make_shared<EncryptedCharacterEnhancement>();

 private:
  CharacterEnhancement EnhancementOf(const InnerData& layer) const;
};

}  // namespace quillmoor
