/*
 * Turns touches on the attack, dodge and skill buttons into battle keys and shows when each can be
 * used. Set-up binds a button to the current self player and must come before the updates. In each
 * update the button's kind works out how much of it to cover, and the mask object is shown or
 * hidden to match. The mask's active state then serves as the record of availability, from which
 * the grey icon and the skill effects follow.
 */
#include "ui/controls/battle_button.hpp"

#include "app/facades/ui_lua_helper.hpp"
#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/flat_collider.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "ui/controls/battle_buttons.hpp"
#include "ui/effects/ui_skill_effect.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

// The part of the whole still missing: 3 of 12 gives 0.25. A negative part counts as 0, and a
// whole of 0 gives 0 instead of a division by zero.
float Share(float part, float whole) { return whole == 0.0f ? 0.0f : std::max(part, 0.0f) / whole; }

}  // namespace

// The derived kinds call this first, since their own set-up reads the player and the mask found
// here.
void BattleButton::OnSetup() {
  player_ = RoomStatic::GetSelfPlayer();
  releaseMaskObj_ = UIParts::Find(obj, GameConsts::UI::ReleaseMask);
  maskSprite_ = UIParts::Within<Sprite>(releaseMaskObj_);
  uiSkillEffect_ = maskSprite_ ? maskSprite_->GetComponent<UISkillEffect>() : nullptr;

  const Ref<EventListener> listener = EventListener::Get(*obj);
  listener->onPress = {this, &BattleButton::OnButtonPressed};
  // A button hidden under the finger sends its release this way, so the key is not left held down.
  listener->onDisable = {this, &BattleButton::OnButtonDisabled};

  // The previous hero may have left the button grey.
  if (!std::exchange(lastAvaiable_, true)) UILuaHelper::SetGray(obj->GetTransform(), false);
}

void BattleButton::OnButtonPressed(Ref<SceneObject>, bool pressed) {
  // Only presses need a castable button. A release goes through regardless, because the skill may
  // have become unusable while the key was held.
  if (BattleButtons::IsLocked() || (pressed && !IsCastable())) return;
  InputManager::Instance().OnBattleKey(battleKey, InputManager::GetBattleKeyState(pressed));
}

void BattleButton::OnUpdate() {
  // The mask comes first: the icon step reads availability from it and would otherwise lag a frame
  // behind.
  UpdateReleaseMask();
  UpdateEnergyLabel();
  UpdateIconStatus();
}

// A button without a mask counts as available. The mask's own flag is read, not its state in the
// hierarchy, so the answer also holds while the button itself is hidden.
bool BattleButton::IsAvailable() const { return !releaseMaskObj_ || !releaseMaskObj_->IsActiveSelf(); }

void BattleButton::UpdateReleaseMask() {
  if (!releaseMaskObj_) return;
  const MaskInfo info = GetReleaseMaskInfo();
  UIParts::Show(releaseMaskObj_, info.maskAmount > 0.0f);
  if (!IsAvailable()) SetMaskInfo(info);
}

void BattleButton::SetMaskInfo(MaskInfo info) {
  if (!maskSprite_ || !maskSprite_->GetObject().IsActiveSelf()) return;
  if (!uiSkillEffect_) return maskSprite_->SetFillAmount(info.maskAmount);
  // The liquid effect is filled by what is ready, the plain sprite by what is missing: a mask
  // amount of 0.25 is a level of 0.75. Small steps are measured from the level last written, so
  // they add up until they pass the interval.
  const float level = 1.0f - info.maskAmount;
  if (std::abs(uiSkillEffect_->hight - level) > heightInterval) uiSkillEffect_->hight = level;
}

void BattleButton::UpdateIconStatus() {
  const bool available = IsAvailable();
  // The icon is touched only when availability changes, not in every frame.
  if (std::exchange(lastAvaiable_, available) != available) UILuaHelper::SetGray(obj->GetTransform(), !available);
}

void DodgeButton::OnSetup() {
  BattleButton::OnSetup();
  energyObj_ = UIParts::Find(obj, "Energy");
  energyLabel_ = UIParts::Find<Label>(energyObj_, "StoreTimes");
  boxCollider_ = UIParts::On<FlatCollider>(releaseMaskObj_);
  storeTimesFX_ = UIParts::Find(obj, "FX_StoreTimes");
  // Starting from the maximum keeps the first update after a switch of hero from taking the stored
  // dodges for newly regained ones.
  if (player_) lastStoreTimes_ = player_->cooldown->GetDodgeCooldownData().maxStoreTimes;
}

bool DodgeButton::IsCastable() const { return player_ && player_->cooldown->GetDodgeCooldownData().IsCastable(); }

BattleButton::MaskInfo DodgeButton::GetReleaseMaskInfo() {
  if (!player_) return {};
  const auto& dodge = player_->cooldown->GetDodgeCooldownData();
  // Set before the return for a full store; after it, a collider switched on at zero would stay on
  // once the store was full.
  if (boxCollider_) boxCollider_->SetEnabled(dodge.storeTimes == 0);
  if (dodge.storeTimes >= dodge.maxStoreTimes) return {};
  // With 1 of 2 dodges stored and 1.5 of 6 seconds to go, a quarter is covered though a press
  // still works.
  return {Share(dodge.cdTime, dodge.maxCDTime), dodge.cdTime};
}

void DodgeButton::UpdateEnergyLabel() {
  if (!player_) return;
  const auto& dodge = player_->cooldown->GetDodgeCooldownData();
  const bool shown = dodge.maxStoreTimes > 1 && dodge.storeTimes > 0;
  UIParts::Show(energyObj_, shown);
  if (shown && energyLabel_) energyLabel_->SetText(UtilEx::ConvertIntToStringNoGC_0_To_100(dodge.storeTimes));

  if (std::exchange(lastStoreTimes_, dodge.storeTimes) < dodge.storeTimes) {
    // Switched off and on again, so that an effect still showing from the previous dodge starts
    // over.
    UIParts::Show(storeTimesFX_, false);
    UIParts::Show(storeTimesFX_, true);
  }
}

void SkillButton::OnSetup() {
  BattleButton::OnSetup();
  // For a slot without a skill the data is cleared, which makes HasSkill false and so blocks
  // casting. The chain sign may still show from the previous hero and is hidden too.
  if (!SkillDataManager::GetEquippedSkillData(skillIndex_, player_, skillData_)) {
    skillData_ = {};
    return UIParts::Show(assistChain_, false);
  }

  fx_ = UIParts::Find(obj, "FX");
  assistChain_ = UIParts::Find(obj, "AssistChain");
  UIParts::Show(assistChain_, false);
  // Assist buttons start hidden; EnableSkill shows them once they are usable.
  if (SkillDataManager::IsAssistSlot(skillIndex_)) obj->SetActive(false);
}

void SkillButton::EnableSkill() {
  if (!SkillDataManager::IsAssistSlot(skillIndex_)) return;
  // A hidden button gets no update, and it is the mask going down that brings it back.
  UpdateReleaseMask();
  UIParts::Show(obj, IsAvailable() && IsCastable());
}

void SkillButton::OnUpdate() {
  BattleButton::OnUpdate();
  if (!assistChain_ || !skillData_.IsValid()) return;
  UIParts::Show(assistChain_,
                IsAvailable() && player_ && player_->HasAssistChainTarget(skillData_.skillID, skillData_.level));
}

void SkillButton::UpdateIconStatus() {
  const bool available = IsAvailable();
  if (std::exchange(fxLastAvailable_, available) != available) UIParts::Show(fx_, available);
  // A cooldown shows in the mask alone.
  if (skillData_.IsValid() && skillData_.cdTime <= 0.0f) BattleButton::UpdateIconStatus();
}

bool SkillButton::HasSkill() const { return player_ && skillData_.IsValid(); }

bool SkillButton::IsCastable() const {
  return HasSkill() && player_->cooldown->GetSkillCooldownData(skillData_).IsCastable();
}

// Needs a player, so callers check HasSkill first. A status that waives the cost makes the amount
// of SP irrelevant.
bool SkillButton::LacksSP() const {
  return !player_->ContainsStatus(CharacterStatusMask::IgnoreSPConsumption) &&
         player_->curSP() < player_->CalcActualSPCost(skillData_);
}

// The first requirement that applies decides alone, in the order fury, hits, SP, cooldown. With 40
// of 100 fury the mask covers 0.6. With 5 of 20 hits it covers 0.75, unless a use is already
// stored. Missing SP covers the whole button, even if the cooldown is over.
BattleButton::MaskInfo SkillButton::GetReleaseMaskInfo() {
  if (!HasSkill()) return {};
  if (const auto fury = static_cast<float>(skillData_.furyRequirement); fury > 0.0f) {
    return {Share(fury - player_->furyValue(), fury)};
  }

  const auto& record = player_->cooldown->GetSkillCooldownData(skillData_);
  if (skillData_.hitsRequirement > 0) {
    return {record.storeTimes > 0 ? 0.0f : Share(record.maxHitsValue - record.hitsValue, record.maxHitsValue)};
  }
  if (LacksSP()) return {1.0f};
  if (skillData_.cdTime <= 0.0f) return {};
  return {Share(record.cdTime, record.maxCDTime), record.cdTime};
}

}  // namespace quillmoor
