/*
 * Runs the buttons of the two waiting partners: who stands in each slot, their health, and how
 * long until the player may switch to them. Events from outside come in through the static
 * functions and reach each button, which sets its cooldown by them. Each frame then counts that
 * cooldown down and redraws the mask, the percentage and the health from it. A tap asks the room
 * to switch only if the partner lives and the wait is over.
 */
#include "ui/controls/assist_buttons.hpp"

#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/str_ext.hpp"
#include "foundation/util/util_ex.hpp"
#include "render/designer_options.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/hud/hp_bar.hpp"
#include "ui/ui_global_settings.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

constexpr int kHeroSlots[] = {2, 3};

const auto& SwitchOptions() { return DesignerOptions(&GameGlobalSettings::playerOptions).playerSwitch; }

}  // namespace

AssistButton::AssistButton(SceneObject& root, int slot)
    : root_(root),
      slot_(slot),
      cdPro_(UIParts::Find<Label>(root, "Energy/Text")),
      hpBar_(UIParts::Find<HpBar>(root, "HP/Progress")),
      hpValue_(UIParts::Find<Label>(root, "HP/Label")),
      releaseMaskObj_(UIParts::Find(root, GameConsts::UI::ReleaseMask)),
      maskSprite_(UIParts::On<Sprite>(releaseMaskObj_)) {
  // The handler is bound to this object's address. AssistButtons keeps its buttons in a deque,
  // whose emplace_back does not move earlier elements.
  EventListener::Get(root)->onClick = {this, &AssistButton::TrySwitchPlayer};
}

void AssistButton::Setup(int prevHeroID) {
  player_ = BaseRoom::current ? BaseRoom::current->GetSelfPlayer(slot_) : nullptr;
  UIParts::Show(root_, static_cast<bool>(player_));
  if (!player_) return;

  const auto& options = SwitchOptions();
  // The hero who has just left the field waits the full time. At the start the wait applies only
  // if the options ask for it. Another partner's wait is raised but not cut: with 5 seconds for
  // others, 2 remaining become 5, while 8 stay 8.
  if (prevHeroID == player_->heroID()) {
    ResetCooldown(options.cooldownAfterChange, true);
  } else if (prevHeroID == 0) {
    ResetCooldown(options.cooldownAfterChange, options.cooldownOnStart);
  } else if (cdRemainTime_ < options.cooldownAfterChangeOther) {
    ResetCooldown(options.cooldownAfterChangeOther, true);
  }
}

void AssistButton::OnAssist(int slot) {
  if (slot == slot_ && player_) ResetCooldown(SwitchOptions().cooldownAfterAssist, true);
}

void AssistButton::ResetCooldown(float max, bool reset) {
  cdTime_ = max;
  cdRemainTime_ = reset ? max : 0.0f;
  UdpateCooldown();
}

void AssistButton::UdpateCooldown() const {
  if (!cdPro_) return;
  // The share of the wait already served: 2.5 of 10 seconds left gives 75. A finished wait takes
  // the first branch, which also keeps a zero cdTime_ out of the division.
  const float percent = cdRemainTime_ <= 0.0f ? 100.0f : (1.0f - cdRemainTime_ / cdTime_) * 100.0f;
  cdPro_->SetText(UtilEx::ConvertIntToStringNoGC_0P_To_100P(Math::CeilToInt(percent)));
}

void AssistButton::Update() {
  UpdateReleaseMask();
  if (!player_) return;
  // The countdown stands still while the partner is dead.
  if (!player_->isDead && cdRemainTime_ > 0.0f) {
    cdRemainTime_ -= Time::Delta();
    UdpateCooldown();
  }
  // A fallen partner's bar goes on following it too: the figures of its last living frame would say it could fight.
  UpdateHP();
}

bool AssistButton::IsAvailable() const { return !releaseMaskObj_ || !releaseMaskObj_->IsActiveSelf(); }

void AssistButton::UpdateReleaseMask() const {
  // A cooldown of zero length cannot be divided by, so the mask is left as it is.
  if (!releaseMaskObj_ || cdTime_ == 0.0f) return;
  // A dead partner is covered completely, whatever is left of the wait.
  const float amount = player_ && player_->isDead ? 1.0f : cdRemainTime_ / cdTime_;
  UIParts::Show(releaseMaskObj_, amount > 0.0f);
  if (!IsAvailable() && maskSprite_) maskSprite_->SetFillAmount(amount);
}

void AssistButton::UpdateHP() const {
  if (hpBar_) hpBar_->hpRate = player_->GetHpRatio();
  if (!hpValue_) return;
  static StrNoGC text(32);
  // Rounded up, so a hero with 0.3 health left shows 1 and not 0.
  hpValue_->SetText(text.Format(UIGlobalSettings::Options().hpBarFormatStr, Math::CeilToInt(player_->curHP()),
                                Math::CeilToInt(player_->maxHP())));
}

void AssistButton::TrySwitchPlayer(Ref<SceneObject>) {
  if (player_ && !player_->isDead && cdRemainTime_ <= 0.0f) RoomStatic::SwitchSelfPlayer(slot_);
}

ENGINE_TYPE(AssistButtons, Component) { type.Field("buttonObjects", &AssistButtons::buttonObjects); }

void AssistButtons::Created() {
  instance_ = this;
  for (std::size_t i = 0; i < buttonObjects.size() && i < std::size(kHeroSlots); ++i) {
    // An empty entry is skipped without shifting the others: the second object serves slot 3 even
    // if the first is missing.
    if (buttonObjects[i]) buttons_.emplace_back(*buttonObjects[i], kHeroSlots[i]);
  }
}

void AssistButtons::Tick() {
  for (AssistButton& button : buttons_) button.Update();
}

void AssistButtons::OnSelfPlayerSwitched(int prevHeroID) {
  if (!instance_) return;
  for (AssistButton& button : instance_->buttons_) button.Setup(prevHeroID);
}

void AssistButtons::OnCastAssistSkill(int slot) {
  if (!instance_) return;
  for (AssistButton& button : instance_->buttons_) button.OnAssist(slot);
}

}  // namespace quillmoor
