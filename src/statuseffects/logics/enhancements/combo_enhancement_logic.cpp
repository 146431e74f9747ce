/*
 * Turns the combo count into a level at each update, and registers one level's enhancement
 * multiplied by it. Failed conditions, or an effect that is not running, mean level 0, which
 * unregisters it. All of this goes through SetLevel, which acts only when the level changes.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/logics/conditional_logic.hpp"

namespace quillmoor {

/// An enhancement that grows in levels with the bearer's combo count.
class ComboEnhancementLogic : public ConditionalLogic {
 public:
  void OnStart() override {
    if (const StatusEffectData* row = effectData()) enhancement.From(*row);
    ConditionalLogic::OnStart();
  }

  bool OnUpdate() override {
    SetLevel(UpdateAndEvaluateConditions() && IsEffectRunning() ? CalcLevel() : 0);
    return true;
  }

  void OnFinish() override { SetLevel(0); }
  bool IsAvailable() override { return CharacterBaseLogic::IsAvailable() && curEnhLevel_ > 0; }

  bool includeBase = false;  ///< Reaching the base count is worth a level.
  int comboCountBase = 0;    ///< Where the counting starts.
  int comboCountStep = 10;   ///< Hits for each level.
  int maxLevel = 1;
  CharacterEnhancement enhancement;  ///< Of one level. A row replaces it.

 private:
  int CalcLevel() const {
    // In 64 bits, so that subtracting a negative base from a large count cannot overflow.
    const std::int64_t hits = std::int64_t{character_->comboCount} - comboCountBase;
    // Needed because division rounds toward zero: 5 hits short of the base would make 0 steps, and
    // `includeBase` would still grant a level.
    if (hits < 0) return 0;
    const std::int64_t steps = comboCountStep != 0 ? hits / comboCountStep : 0;
    // With a base of 20, a step of 10 and `includeBase`, 45 hits give 2 + 1 = 3 levels, or 2 if
    // `maxLevel` is 2.
    return static_cast<int>(std::min<std::int64_t>(steps + (includeBase ? 1 : 0), maxLevel));
  }

  void SetLevel(int level) {
    if (std::exchange(curEnhLevel_, level) == level) return;
    if (level == 0) return character_->UnregisterEnhancement(effectName());
    // Started afresh from one level, since multiplying the previous result would compound the
    // levels.
    finalEnhancement_->Reset(enhancement);
    finalEnhancement_->Multiply(static_cast<float>(level));
    character_->RegisterEnhancement(effectName(), finalEnhancement_);
  }

  const std::shared_ptr<EncryptedCharacterEnhancement> finalEnhancement_ =
      std::make_shared<EncryptedCharacterEnhancement>();
  int curEnhLevel_ = 0;
};

ENGINE_TYPE(ComboEnhancementLogic, ConditionalLogic) {
  type.Field("includeBase", &ComboEnhancementLogic::includeBase)
      .Field("comboCountBase", &ComboEnhancementLogic::comboCountBase)
      .Field("comboCountStep", &ComboEnhancementLogic::comboCountStep)
      .Field("maxLevel", &ComboEnhancementLogic::maxLevel)
      .Field("enhancement", &ComboEnhancementLogic::enhancement);
}

}  // namespace quillmoor
