#pragma once

#include "content/tables/skill_data.hpp"
#include "engine/core/ref.hpp"
#include "foundation/vocabulary/battle_key_type.hpp"

namespace engine {
class FlatCollider;
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace quillmoor {

class Player;
class UISkillEffect;

/// Turns touches on its object into a battle key. As it is, it serves as the attack button; the other kinds raise the
/// child "ReleaseMask" over it while they cannot be used.
class BattleButton : public Tracked {
 public:
  /// The least change of a liquid mask's level that is worth redrawing.
  static constexpr float heightInterval = 0.013f;

  BattleButton(Ref<SceneObject> object, BattleKeyType key) : obj(object), battleKey(key) {}
  virtual ~BattleButton() = default;

  /// Every frame, also while the button is hidden.
  virtual void EnableSkill() {}
  /// Binds the button to the self player; again after each switch of hero.
  virtual void OnSetup();
  /// Every frame while it is shown.
  virtual void OnUpdate();
  /// Whether a press goes through. A button can be castable under its mask: a dodge while another one recharges.
  virtual bool IsCastable() const { return true; }
  /// Whether the mask is down.
  virtual bool IsAvailable() const;

  const Ref<SceneObject> obj;
  const BattleKeyType battleKey;

 protected:
  struct MaskInfo {
    float maskAmount = 0.0f;  ///< The share of the button to cover.
    float remainTime = 0.0f;  ///< Seconds.
  };

  virtual void UpdateIconStatus();
  virtual void UpdateEnergyLabel() {}
  virtual void SetMaskInfo(MaskInfo info);
  virtual MaskInfo GetReleaseMaskInfo() { return {}; }
  void UpdateReleaseMask();

  Ref<Player> player_;
  Ref<SceneObject> releaseMaskObj_;

 private:
  void OnButtonPressed(Ref<SceneObject> go, bool pressed);
  void OnButtonDisabled(Ref<SceneObject> go) { OnButtonPressed(go, false); }

  Ref<Sprite> maskSprite_;
  Ref<UISkillEffect> uiSkillEffect_;
  bool lastAvaiable_ = true;
};

/// Shows the stored dodges on "Energy/StoreTimes", and replays "FX_StoreTimes" whenever one comes back. With none left,
/// the mask's collider swallows touches.
class DodgeButton : public BattleButton {
 public:
  explicit DodgeButton(Ref<SceneObject> object) : BattleButton(object, BattleKeyType::Dodge) {}

  void OnSetup() override;
  bool IsCastable() const override;

 private:
  void UpdateEnergyLabel() override;
  MaskInfo GetReleaseMaskInfo() override;

  Ref<SceneObject> energyObj_;
  Ref<Label> energyLabel_;
  Ref<FlatCollider> boxCollider_;
  Ref<SceneObject> storeTimesFX_;
  int lastStoreTimes_ = 0;
};

/// The skill of one equip slot. "FX" shows while it is ready, and "AssistChain" while it would also set off a chain.
/// The button of an assist skill is there only while it can be used.
class SkillButton : public BattleButton {
 public:
  SkillButton(Ref<SceneObject> object, BattleKeyType key, int skillIndex)
      : BattleButton(object, key), skillIndex_(skillIndex) {}

  void EnableSkill() override;
  void OnSetup() override;
  void OnUpdate() override;
  bool IsCastable() const override;

 private:
  void UpdateIconStatus() override;
  MaskInfo GetReleaseMaskInfo() override;
  bool HasSkill() const;
  bool LacksSP() const;

  int skillIndex_;
  SkillInitiativeData skillData_;
  Ref<SceneObject> fx_;
  Ref<SceneObject> assistChain_;
  bool fxLastAvailable_ = true;
};

}  // namespace quillmoor
