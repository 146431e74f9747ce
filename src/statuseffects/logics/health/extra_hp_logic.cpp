#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Raises a hero's maximum HP, and its HP with it, once for each stack. Other characters keep their maximum.
class ExtraHPLogic : public CharacterBaseLogic {
 public:
  void OnStart() override { Change(AmountOf(effectData()), true); }
  bool OnUpdate() override { return true; }
  void OnFinish() override;
  void OnAccumulate(const InnerData& layer) override { Change(AmountOf(layer.effectData.get()), true); }
  void OnAccumulationDecrease(const InnerData& layer) override { Change(-AmountOf(layer.effectData.get()), false); }

  float extraHPPercent = 0.0f;  ///< A fraction of the base maximum.
  bool loadFromConfig = false;  ///< A stack that has a row takes the fraction from there.

 private:
  double AmountOf(const StatusEffectData* row) const {
    return character_->originMaxHP() * (loadFromConfig && row ? row->extraHPPercent : extraHPPercent);
  }

  /// A replica only keeps count: its master sends each new maximum ahead of the effect's start or end.
  bool isReplica() const { return character_->syncAgent.isSlave(); }
  void Change(double amount, bool applyToCurHP);

  double addedHP_ = 0.0;
};

ENGINE_TYPE(ExtraHPLogic, CharacterBaseLogic) {
  type.Field("extraHPPercent", &ExtraHPLogic::extraHPPercent).Field("loadFromConfig", &ExtraHPLogic::loadFromConfig);
}

void ExtraHPLogic::Change(double amount, bool applyToCurHP) {
  if (isReplica()) {
    if (Cast<Player>(character_)) addedHP_ += amount;
    return;
  }

  // Counted beforehand, because the change of HP may end this effect; and only what the maximum can really move by.
  const double before = character_->maxHP();
  const double change = std::max(amount, 1.0 - before);
  addedHP_ += change;
  character_->ChangeMaxHP(amount, applyToCurHP);
  if (IsEffectRunning() && character_->maxHP() == before) addedHP_ -= change;
}

void ExtraHPLogic::OnFinish() {
  const double added = std::exchange(addedHP_, 0.0);
  if (added == 0.0) return;
  FightableCharacter& bearer = *character_;
  if (CharacterBaseLogic::IsAvailable()) {
    if (!isReplica()) bearer.ChangeMaxHP(-added, false);
    return;
  }

  // A hero that is dead or switched out refuses the change, and would come back with the extra HP for good.
  bearer.SetMaxHP(std::max(1.0, bearer.maxHP() - added));
  bearer.SetCurHP(std::min(bearer.curHP(), bearer.maxHP()));
}

}  // namespace quillmoor
