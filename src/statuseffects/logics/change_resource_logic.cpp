/*
 * Changes a fighter's SP, TP or fury once after a delay, or again and again at an interval. The
 * base class keeps the time and decides when a change is due; each subclass names its column of
 * the row and applies the amount to its own gauge. OnStart must run before each application, as it
 * resets the timer and takes the value.
 */
#include "statuseffects/logics/change_resource_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(ChangeResourceLogic, CharacterBaseLogic) {
  type.Field("value", &ChangeResourceLogic::value)
      .Field("valueAsPercentage", &ChangeResourceLogic::valueAsPercentage)
      .Field("option", &ChangeResourceLogic::option)
      .Field("interval", &ChangeResourceLogic::interval)
      .Field("delay", &ChangeResourceLogic::delay)
      .Field("changeByFrame", &ChangeResourceLogic::changeByFrame);
}

void ChangeResourceLogic::OnStart() {
  value = ValueOf(effectData());
  accumulatedValue_ = value;
  ticker_ = 0.0f;
  isStarted_ = false;
}

// With a delay of 1 and an interval of 2, changes come just after 1, then at about 3, 5 and so on.
// An update makes one change at most. A single change answers true while it waits and false from
// the update that makes it.
bool ChangeResourceLogic::OnUpdate() {
  const bool repeats = option == Option::ChangeByInterval;
  // With changeByFrame the timer counts animation frames, so delay and interval are in frames too
  // and not in seconds.
  ticker_ += changeByFrame ? static_cast<float>(character_->GetCurrentStateAnimationFrameDiff()) : Time::Delta();
  if (!isStarted_) {
    if (ticker_ <= delay) return true;
    isStarted_ = true;
    // Carries the excess over, so that uneven updates do not shift later changes: 1.25 against a
    // delay of 1 leaves 0.25 towards the interval.
    ticker_ -= delay;
    Change();
  } else if (repeats && ticker_ >= interval) {
    ticker_ -= interval;
    Change();
  }
  return repeats;
}

// The timer has already moved on by now, so a change skipped on a slave or a dead character is
// lost, not made up later.
void ChangeResourceLogic::Change() {
  if (!character_->syncAgent.isSlave() && !character_->isDead) ApplyChange();
}

// The member pointer picks the column, which lets one base serve several resources.
float ChangeResourceLogic::ValueOf(const StatusEffectData* row) const { return row ? row->*column_ : value; }

// Keeps a loss from going below the floor. At 30 with a floor of 20, a loss of 25 becomes max(-25,
// -10), so 10 is taken; at 20 or less nothing is. Gains pass unchanged, and a floor of 0 does not
// trim the amount.
float ChangeResourceLogic::AmountAbove(float floor, GaugeKind kind, bool ofMaximum) const {
  const auto [current, max] = ReadGauge(*character_, kind);
  const double amount = Amount(ofMaximum ? max : current);
  if (accumulatedValue_ >= 0.0) return static_cast<float>(amount);
  if (current <= floor) return 0.0f;
  return static_cast<float>(floor > 0.0f ? std::max(amount, floor - current) : amount);
}

class ChangeSPLogic : public ChangeResourceLogic {
 public:
  enum class CalcBy { MaxSP, CurrentSP };

  ChangeSPLogic() : ChangeResourceLogic(&StatusEffectData::changeSP) {}

  CalcBy calcBy = CalcBy::MaxSP;
  // Limits losses only; a gain is applied even when SP is below it.
  float minRemainingSP = 0.0f;

 private:
  void ApplyChange() override {
    character_->ChangeSP(AmountAbove(minRemainingSP, GaugeKind::SP, calcBy == CalcBy::MaxSP),
                         ChangeStatus::RecSPCommon);
  }
};
ENGINE_ENUM(ChangeSPLogic::CalcBy, MaxSP, CurrentSP)

ENGINE_TYPE(ChangeSPLogic, ChangeResourceLogic) {
  type.Field("calcBy", &ChangeSPLogic::calcBy).Field("minRemainingSP", &ChangeSPLogic::minRemainingSP);
}

// Follows the same path as the SP logic, with the TP column, gauge and floor.
class ChangeTPLogic : public ChangeResourceLogic {
 public:
  enum class CalcBy { MaxTP, CurrentTP };

  ChangeTPLogic() : ChangeResourceLogic(&StatusEffectData::changeTP) {}

  CalcBy calcBy = CalcBy::MaxTP;
  float minRemainingTP = 0.0f;

 private:
  void ApplyChange() override {
    character_->ChangeTP(AmountAbove(minRemainingTP, GaugeKind::TP, calcBy == CalcBy::MaxTP),
                         ChangeStatus::RecTPCommon);
  }
};
ENGINE_ENUM(ChangeTPLogic::CalcBy, MaxTP, CurrentTP)

ENGINE_TYPE(ChangeTPLogic, ChangeResourceLogic) {
  type.Field("calcBy", &ChangeTPLogic::calcBy).Field("minRemainingTP", &ChangeTPLogic::minRemainingTP);
}

class ChangeFuryLogic : public ChangeResourceLogic {
 public:
  enum class CalcBy { MaxFury, CurrentFury };

  ChangeFuryLogic() : ChangeResourceLogic(&StatusEffectData::changeFury) {}

  // The basis for the amount; the floor is checked against current fury either way.
  CalcBy calcBy = CalcBy::MaxFury;
  float minRemainingFury = 0.0f;

 private:
  void ApplyChange() override {
    character_->ChangeFuryValue(AmountAbove(minRemainingFury, GaugeKind::Fury, calcBy == CalcBy::MaxFury));
  }
};
ENGINE_ENUM(ChangeFuryLogic::CalcBy, MaxFury, CurrentFury)

ENGINE_TYPE(ChangeFuryLogic, ChangeResourceLogic) {
  type.Field("calcBy", &ChangeFuryLogic::calcBy).Field("minRemainingFury", &ChangeFuryLogic::minRemainingFury);
}

}  // namespace quillmoor
