/*
 * Keeps the stacked enhancement registered with the character while `isEnhanced_` is set. Updates
 * and the finish switch it through SetEnhanced, which acts only on a change. A stack gained or
 * lost in between registers the new sum at once.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/logics/enhancements/stacked_enhancement_logic.hpp"

namespace quillmoor {

/// Enhances its bearer while the conditions hold, from the first update on.
class EnhancementLogic : public StackedEnhancementLogic {
 public:
  bool OnUpdate() override {
    SetEnhanced(UpdateAndEvaluateConditions() && IsEffectRunning());
    return true;
  }

  void OnFinish() override { SetEnhanced(false); }

  bool IsAvailable() override {
    // Asks the conditions anew, without sampling them, instead of relying on the answer of the
    // last update.
    return CharacterBaseLogic::IsAvailable() && ConditionsHold(conditions, *character_, ConditionArgs::INVALID);
  }

  void OnAccumulate(const InnerData& layer) override {
    // The sum has to change first, so that the registration presents the new one.
    StackedEnhancementLogic::OnAccumulate(layer);
    if (isEnhanced_) Register();
  }

  void OnAccumulationDecrease(const InnerData& layer) override {
    StackedEnhancementLogic::OnAccumulationDecrease(layer);
    if (isEnhanced_) Register();
  }

 private:
  /// Also what makes the character work its total out again.
  void Register() { character_->RegisterEnhancement(effectName(), accumulatedEnhancement_); }

  void SetEnhanced(bool enhanced) {
    if (std::exchange(isEnhanced_, enhanced) == enhanced) return;
    if (enhanced) {
      Register();
    } else {
      character_->UnregisterEnhancement(effectName());
    }
  }

  bool isEnhanced_ = false;
};

ENGINE_TYPE(EnhancementLogic, StackedEnhancementLogic) {}

}  // namespace quillmoor
