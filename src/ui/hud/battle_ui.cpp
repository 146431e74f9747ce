/*
 * Keeps widgets for battle objects in maps keyed by those objects, and changes them as messenger
 * events arrive. For tips and gold tips, the add event creates a hidden widget with a
 * UIFollowTarget, the show event fills, places and reveals it, and the remove event destroys it.
 * Drop labels are visible from the start, and death markers are not recorded in a map. Find stands
 * between the show events and the maps, so that a missing widget ends the call.
 */
#include "ui/hud/battle_ui.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/tweens/tween.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/pickups/reward.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/hud_root.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {

ENGINE_TYPE(BattleUI, Component) {
  type.Field("floatingTextPrefab", &BattleUI::floatingTextPrefab)
      .Field("buffTextPrefab", &BattleUI::buffTextPrefab)
      .Field("floatingCharInfoPrefab", &BattleUI::floatingCharInfoPrefab)
      .Field("floatingMonInfoPrefab", &BattleUI::floatingMonInfoPrefab)
      .Field("floatingCharGoldTipsPrefab", &BattleUI::floatingCharGoldTipsPrefab)
      .Field("dropItemInfoPrefab", &BattleUI::dropItemInfoPrefab)
      .Field("tipTextPrefab", &BattleUI::tipTextPrefab)
      .Field("playerDeadPositionPrefab", &BattleUI::playerDeadPositionPrefab)
      .Field("dialogue3DPrefab", &BattleUI::dialogue3DPrefab)
      .Field("hpChangeUIConifg", &BattleUI::hpChangeUIConifg);
}

ENGINE_TYPE(BattlePveUI, Component) {}

void BattleUI::Created() {
  hpChangeUIConifg.Cache();
  dialogue3DHandler_.Init(dialogue3DPrefab);
  InitHUD();
  // Listening starts last, when the config and the dialogue handler are ready for the first event.
  Listen(true);
}

void BattleUI::Destroyed() {
  dialogue3DHandler_.Uninit();
  Listen(false);
  InputManager::Instance().ClearBattleKeys(false);
}

void BattleUI::InitHUD() const {
  // These templates are only copied from, so they must not show themselves.
  UIParts::Show(floatingCharInfoPrefab, false);
  UIParts::Show(floatingMonInfoPrefab, false);
  UIParts::Show(floatingCharGoldTipsPrefab, false);
  UIParts::Show(dropItemInfoPrefab, false);
}

void BattleUI::Listen(bool listen) {
  using namespace MessengerEvents;
  // Adding and removing share one list, so an event entered below is also removed on destruction.
  // The lambda is generic because the handlers take different parameters.
  const auto on = [this, listen](std::string_view event, auto handler) {
    listen ? Messenger::AddListener(event, this, handler) : Messenger::RemoveListener(event, this, handler);
  };
  on(ON_ADD_FLOATING_CHAR_INFO, &BattleUI::OnAddFloatingCharInfo);
  on(ON_REMOVE_FLOATING_CHAR_INFO, &BattleUI::OnRemoveCharInfo);
  on(ON_ENABLE_FLOATING_CHAR_INFO, &BattleUI::OnEnableCharInfo);
  on(ON_DISABLE_FLOATING_CHAR_INFO_HP, &BattleUI::OnDisableCharInfoHP);
  on(ON_ADD_FLOATING_TEXT, &BattleUI::OnAddFloatingText);
  on(ON_REMOVE_FLOATING_TEXT, &BattleUI::OnRemoveFloatingText);
  on(ON_CHANGE_HP_FLOATING_TEXT, &BattleUI::OnChangeHPFloatingText);
  on(ON_ADD_BUFF_FLOATING_TEXT, &BattleUI::OnAddBuffFloationgText);
  on(ON_RESIST_DAMAGE_BY_INVINCIBLE_FLOATING_TEXT, &BattleUI::OnResistDamageByInvincibleFloatingText);
  on(ON_ADD_DROP_ITEM_INFO, &BattleUI::OnAddDropItemInfo);
  on(ON_REMOVE_DROP_ITEM_INFO, &BattleUI::OnRemoveDropItemInfo);
  on(ON_SHOW_BATTLE_UI, &BattleUI::OnShowBattleUI);
  on(ON_ADD_TIP_TEXT, &BattleUI::OnAddTipText);
  on(ON_REMOVE_TIP_TEXT, &BattleUI::OnRemoveTipText);
  on(ON_SHOW_TIP_TEXT, &BattleUI::OnShowTipText);
  on(ON_SPAWN_PLAYER_DEAD_POSITION, &BattleUI::OnSpawnPlayerDeadPosition);
  on(ON_ADD_FLOATING_CHAR_GOLDTIPS, &BattleUI::OnAddFloatingCharGoldTips);
  on(ON_REMOVE_FLOATING_CHAR_GOLDTIPS, &BattleUI::OnRemoveCharGoldTips);
  on(ON_SHOW_FLOATING_CHARGOLDTIPS, &BattleUI::OnShowFloatingCharGoldTips);
  on(ON_HIDE_FLOATING_CHARGOLDTIPS, &BattleUI::OnHideFloatingCharGoldTips);
  on(ON_SET_CHARACTER_FLOATING_NAMECOLOR, &BattleUI::OnSetCharacterFloatingNameColor);
  on(ON_SET_ONLINE_TITLE, &BattleUI::OnSetOnlineTitle);
  on(ON_ENABLE_CHAR_INFO_CAST, &BattleUI::OnEnableCharInfoCast);
}

// The root is read at each call, so a new widget goes under the one that is current at that time.
Ref<SceneObject> BattleUI::AddHUDChild(Ref<SceneObject> prefab) { return WidgetTools::AddChild(HUDRoot::go, prefab); }

void BattleUI::Replay(Ref<Tween> tween) {
  if (!tween) return;
  // Rewound first, so a tween that is halfway or finished runs in full again.
  tween->ResetToBeginning();
  tween->PlayForward();
}

void BattleUI::OnAddTipText(Ref<SceneObject> go, Ref<Transform> target) {
  // A second add for the same object keeps the first widget.
  if (!go || !target || tipTextMap_.contains(go)) return;
  const Ref<SceneObject> instance = AddHUDChild(tipTextPrefab);
  if (!instance) return;

  const auto follow = instance->AddComponent<UIFollowTarget>();
  follow->target = target;
  tipTextMap_[go] = {instance, follow, UIParts::Within<Label>(instance)};
  // Hidden until OnShowTipText brings a text.
  instance->SetActive(false);
}

void BattleUI::OnShowTipText(Ref<SceneObject> go, const std::string& text) {
  const TipTextInfo* tip = Find(tipTextMap_, go);
  if (!tip) return;
  // An empty text hides the tip and leaves its label as it was. Otherwise the tip is filled and
  // moved before it is switched on, so neither the old text nor the old place flashes up.
  if (!text.empty()) {
    if (tip->lable) tip->lable->SetText(text);
    tip->followTarget->UpdateOnce(false);
  }
  tip->instance->SetActive(!text.empty());
}

void BattleUI::OnSpawnPlayerDeadPosition(Vector3 pos, const std::string& name) {
  const Ref<SceneObject> marker = AddHUDChild(playerDeadPositionPrefab);
  if (!marker) return;
  if (const auto label = UIParts::Within<Label>(marker)) label->SetText(name);
  marker->SetActive(true);

  const auto follow = marker->AddComponent<UIFollowTarget>();
  // The follower needs a Transform to follow, so a new object is created to hold the fixed
  // position.
  follow->target = SceneObject::Create()->GetTransform();
  follow->target->SetPosition(pos);
  // Places the marker now instead of at its first tick.
  follow->UpdateOnce(false);
}

void BattleUI::OnAddDropItemInfo(Ref<Reward> dropItem, Ref<Transform> pivot) {
  if (!dropItem || !dropItemInfoPrefab || dropItemInfos_.contains(dropItem)) return;
  const Ref<Transform> parent = dropItemInfoPrefab->GetTransform().GetParent();
  const Ref<SceneObject> instance =
      WidgetTools::AddChild(parent ? Ref(&parent->GetObject()) : nullptr, dropItemInfoPrefab);
  // InitHUD has hidden the template, so the copy is switched on explicitly.
  instance->SetActive(true);
  dropItemInfos_[dropItem] = instance;

  const auto label = UIParts::Within<Label>(instance);
  // This is a function value that may be unset; the label then keeps the template's text.
  const auto nameOf = LuaFunctionHelper::GetColoredItemName;
  if (label && nameOf) label->SetText(nameOf(dropItem->itemID()));

  // The template may already carry a follower, and a second one would compete with it for the
  // position.
  const auto follow = WidgetTools::GetOrAdd<UIFollowTarget>(*instance);
  follow->target = pivot;
  // Forced, so the label gets its place even if the item is out of sight. By default its children
  // are still hidden in that case.
  follow->UpdateOnce(true);
}

void BattleUI::OnRemoveDropItemInfo(Ref<Reward> dropItem) {
  // Extracting forgets the item and hands over its widget in one step. For an unknown item the
  // handle is empty and nothing is destroyed.
  if (const auto entry = dropItemInfos_.extract(dropItem)) Destroy(entry.mapped());
}

void BattleUI::OnAddFloatingCharGoldTips(Ref<SceneObject> go, Ref<Transform> target) {
  // Only objects that carry a FightableCharacter get gold tips, and just one each.
  if (!target || !UIParts::On<FightableCharacter>(go) || floatingCharGoldTipsMap_.contains(go)) return;
  const Ref<SceneObject> instance = AddHUDChild(floatingCharGoldTipsPrefab);
  if (!instance) return;
  instance->SetActive(true);

  const auto follow = instance->AddComponent<UIFollowTarget>();
  follow->target = target;
  // Being off the screen does not hide this tip. With enableUpdate off it does not track its
  // target either: after its first tick it moves only when OnEnableCharGoldTips places it.
  follow->disableIfInvisible = false;
  follow->enableUpdate = false;
  instance->SetActive(false);

  const Ref<SceneObject> gold = UIParts::Find(instance, "Gold");
  // Calling GetComponents needs an existing "Gold", hence the check; without one the tween list is
  // empty and showing the tip replays nothing.
  floatingCharGoldTipsMap_[go] = {instance, follow, UIParts::On<Sprite>(gold), UIParts::Find<Label>(gold, "Amount"),
                                  gold ? gold->GetComponents<Tween>() : std::vector<Ref<Tween>>()};
}

void BattleUI::OnEnableCharGoldTips(Ref<SceneObject> go, bool enabled) {
  const FloatingCharGoldTips* tips = Find(floatingCharGoldTipsMap_, go);
  if (!tips) return;
  tips->instance->SetActive(enabled);
  // The tip does not update itself, so it is placed anew for each show, even when the target is
  // out of sight.
  if (enabled) tips->followTarget->UpdateOnce(true);
}

void BattleUI::OnShowFloatingCharGoldTips(Ref<SceneObject> go, const std::string& spriteName,
                                          const std::string& goldAmount) {
  const FloatingCharGoldTips* tips = Find(floatingCharGoldTipsMap_, go);
  if (!tips) return;
  if (tips->goldAmount) tips->goldAmount->SetText(goldAmount);
  // An empty name keeps the sprite that is already there.
  if (tips->goldSprite && !spriteName.empty()) tips->goldSprite->SetSpriteName(spriteName);
  OnEnableCharGoldTips(go, true);
  // Restarted after the tip is switched on, so each show plays the tweens from their beginning,
  // even if the tip was already visible.
  for (const Ref<Tween>& tween : tips->goldTweeners) Replay(tween);
}

}  // namespace quillmoor
