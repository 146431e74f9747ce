#pragma once

#include "render/effects/outline_effect.hpp"

namespace quillmoor {

/// On a hero's skinned model: outlines it during injury protection.
class CharactorEffect : public OutlineEffect {
 public:
  using CharactorOutlineMode = Mode;

  void SetCharactorOutline(CharactorOutlineMode mode) { SetOutlineMode(mode); }
  /// Takes the two alphas from the designers' values.
  void CharactorOutlineEnable();
  void CharactorOutlineDisable() { ResetOutlineIfReady(); }
  void StartUpdateCharactorOutline() { RestartOutline(); }

  void Enabled() override;
  void Tick() override { UpdateOutline(); }

  float charactorOutlineAlphaLow = 0.0f;
  float charactorOutlineAlphaHigh = 1.0f;

 private:
  void RefreshTuning() override;
  std::string_view SmoothTimeName() const override { return "charactorSmoothTime"; }
  void ShowOutline(bool shown) override;
};

}  // namespace quillmoor
