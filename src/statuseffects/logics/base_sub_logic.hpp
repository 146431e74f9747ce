#pragma once

#include "statuseffects/status_effect.hpp"

namespace quillmoor {

class AIBehaviors;
class FightableCharacter;

/// One job of a status effect. The same instance is set up, started and finished for every application, and values
/// that it takes from a row stay until the next row. An effect that has just been removed may be updated once more.
class BaseSubLogic : public Component {
 public:
  using InnerData = StatusEffect::InnerData;

  /// Whether the answers of `OnUpdate` count towards the end of the effect.
  virtual bool doneable() const { return false; }
  /// False keeps the effect from being added.
  virtual bool Setup(SceneObject& go, StatusEffect& effect);
  virtual void OnStart() = 0;
  virtual void OnFinish() = 0;
  /// True while it still has work to do.
  virtual bool OnUpdate() = 0;
  virtual bool IsAvailable() { return true; }
  virtual void OnAccumulate(const InnerData& layer) {}
  virtual void OnAccumulationDecrease(const InnerData& layer) {}

  /// Null when the effect was added without a row.
  const StatusEffectData* effectData() const { return statusEffect_->effectData.get(); }
  const std::string& effectName() const { return statusEffect_->name; }

 protected:
  bool IsEffectRunning() const { return statusEffect_->isRunning(); }

  Ref<SceneObject> owner_;
  Ref<AIBehaviors> fsm_;  ///< The owner's, if it has one.
  Ref<StatusEffect> statusEffect_;
};

/// A logic for living fighters.
class CharacterBaseLogic : public BaseSubLogic {
 public:
  bool Setup(SceneObject& go, StatusEffect& effect) override;
  bool IsAvailable() override;
  virtual bool IsAvailableIgnoreInteractive();

 protected:
  Ref<FightableCharacter> character_;
  Ref<FightableCharacter> maker_;  ///< May be empty.
};

/// A logic that is not available for a while after it has triggered.
class CharacterCooldownLogic : public CharacterBaseLogic {
 public:
  void OnStart() override;
  void OnFinish() override {}
  bool OnUpdate() override { return true; }
  bool IsAvailable() override { return CharacterBaseLogic::IsAvailable() && IsCooldownFinished(); }
  bool IsAvailableIgnoreInteractive() override {
    return CharacterBaseLogic::IsAvailableIgnoreInteractive() && IsCooldownFinished();
  }

  /// Starts a full cooldown.
  void ResetCooldown();
  bool IsCooldownFinished() const;

  float logicCooldownTime = 1.0f;  ///< Seconds. A row replaces it.
  bool startWithCooldown = false;

 protected:
  virtual void OnTriggered() { ResetCooldown(); }

 private:
  float targetTime_ = 0.0f;  ///< The game time at which it is ready.
};

}  // namespace quillmoor
