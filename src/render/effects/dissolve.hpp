#pragma once

#include "render/effects/outline_effect.hpp"

namespace engine {
class Shader;
}

namespace quillmoor {

/// On a monster's model: dissolves it in whenever it is shown, and outlines it during injury protection.
class Dissolve : public OutlineEffect {
 public:
  using MonsterOutlineMode = Mode;

  void SetMonster(MonsterOutlineMode mode) { SetOutlineMode(mode); }
  void MonsterOutlineDisable() { ResetOutlineIfReady(); }
  void StartUpdateMonsterOutline() { RestartOutline(); }

  void Enabled() override;
  void Tick() override;

  float durationTime = 0.8f;  ///< Seconds. At 0 there is no outline either.

 private:
  void RefreshTuning() override;
  std::string_view SmoothTimeName() const override { return "monsterSmoothTime"; }
  void ShowOutline(bool shown) override;

  void RefreshShaders();
  void UpdateDissolve();

  bool dissolveOn_ = false;
  float dissolveThreshold_ = 0.0f;
  AssetRef<Shader> monsterShaderHigh_;
  AssetRef<Shader> monsterShaderLow_;
};

/// On a piece of an effect or model: runs its material's "_Progress" from 0 to 1 after a delay.
class dissolve_delay : public Component {
 public:
  void FirstTick() override;
  void Tick() override;
  void OnSpawned() override;
  void Destroyed() override;

  float delay = 0.0f;  ///< Seconds, like the duration.
  float duration = 0.0f;

 private:
  float startTime_ = 0.0f;
  float restProgress_ = 0.0f;  ///< The material's own, which shows during the delay.
  AssetRef<Material> mat_;
};

}  // namespace quillmoor
