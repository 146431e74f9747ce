#pragma once

#include "statuseffects/logics/change_resource_logic.hpp"
#include "statuseffects/logics/trigger_cue.hpp"

namespace quillmoor {

struct FightContext;

/// Healing or damage over time. Its damage meets shields and protections like a hit's.
class ChangeHPLogic : public ChangeResourceLogic, public TriggerCue {
 public:
  enum class CalcBy { MaxHP, CurrentHP, MakerAttack };

  ChangeHPLogic();

  void OnStart() override;
  bool OnUpdate() override { return !isStoped_ && ChangeResourceLogic::OnUpdate(); }
  void OnFinish() override;

  CalcBy calcBy = CalcBy::MaxHP;
  float minRemainingHP = 0.0f;
  bool stopOnDamaged = false;  ///< It is done once a hit has cost the bearer HP.
  bool allowApplyDefence = false;

 private:
  void ApplyChange() override;
  double Reference() const;
  float Coefficient() const;
  void OnDamaged(const FightContext&) { isStoped_ = true; }

  float makerAtt_ = 0.0f;  ///< As it was at the start.
  bool isStoped_ = false;
};
ENGINE_ENUM(ChangeHPLogic::CalcBy, MaxHP, CurrentHP, MakerAttack)

}  // namespace quillmoor
