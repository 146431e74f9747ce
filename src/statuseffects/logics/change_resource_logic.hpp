#pragma once

#include "statuseffects/gauge.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Base of the logics that change one resource after a delay, once or at intervals, by the sum over the stacks.
/// There is at most one change in a frame, and none on a replica or on the dead.
class ChangeResourceLogic : public CharacterBaseLogic {
 public:
  enum class Option { ChangeByInterval, ChangeOnce };

  bool doneable() const override { return true; }
  void OnStart() override;
  bool OnUpdate() override;
  void OnFinish() override {}
  void OnAccumulate(const InnerData& layer) override { accumulatedValue_ += ValueOf(layer.effectData.get()); }
  void OnAccumulationDecrease(const InnerData& layer) override { accumulatedValue_ -= ValueOf(layer.effectData.get()); }

  float value = 0.0f;             ///< For one stack; negative takes away. A row replaces it.
  bool valueAsPercentage = true;  ///< `value` is a fraction of what `calcBy` names.
  Option option = Option::ChangeByInterval;
  float interval = 0.0f;
  float delay = 0.0f;
  bool changeByFrame = false;  ///< The two times count animation frames of the bearer's state instead of seconds.

 protected:
  using Column = float StatusEffectData::*;

  explicit ChangeResourceLogic(Column column) : column_(column) {}

  virtual void ApplyChange() = 0;

  double Amount(double reference) const {
    return valueAsPercentage ? accumulatedValue_ * reference : accumulatedValue_;
  }
  /// As much of the amount as leaves the gauge at `floor` or above.
  float AmountAbove(float floor, GaugeKind kind, bool ofMaximum) const;

 private:
  float ValueOf(const StatusEffectData* row) const;
  void Change();

  Column column_;
  double accumulatedValue_ = 0.0;
  float ticker_ = 0.0f;
  bool isStarted_ = false;  ///< The first change has been made.
};
ENGINE_ENUM(ChangeResourceLogic::Option, ChangeByInterval, ChangeOnce)

}  // namespace quillmoor
