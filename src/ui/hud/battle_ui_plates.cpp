/*
 * Keeps a floating plate for each registered fighter. OnAddFloatingCharInfo builds it from the
 * player or monster prefab, looks its parts up once and stores them in floatingCharInfoMap_ under
 * the fighter's object. The calls that update a plate reach it through FindPlate and do nothing
 * when there is none. HP and cast parts start hidden and come up through ShowFloatingDetail and
 * OnEnableCharInfoCast; OnRemoveCharInfo destroys the plate and gives its record back to the pool.
 */
#include "characters/player/player.hpp"
#include "engine/widgets/text/localization.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/battle_ui.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/ui_global_settings.hpp"
#include "ui/ui_parts.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

/// Counts as the user's side while there is no self player.
constexpr int kDefaultFaction = 1;

Ref<SceneObject> PartOf(Ref<SceneObject> plate, std::string_view name) {
  return CommonExtern::FindChild(plate, name, false);
}

}  // namespace

// Null also when the entry exists but its plate object is gone, so callers use instance without a
// test. The record goes back to the pool on removal, so the pointer must not be kept.
BattleUI::FloatingCharInfo* BattleUI::FindPlate(Ref<SceneObject> go) {
  const auto found = floatingCharInfoMap_.find(go);
  return found != floatingCharInfoMap_.end() && found->second->instance ? found->second.get() : nullptr;
}

void BattleUI::OnAddFloatingCharInfo(Ref<SceneObject> go, Ref<Transform> target) {
  const auto character = UIParts::On<FightableCharacter>(go);
  if (!character || !target || floatingCharInfoMap_.contains(go)) return;
  const Ref<Player> hero = Cast<Player>(character);
  const Ref<SceneObject> plate = AddHUDChild(hero ? floatingCharInfoPrefab : floatingMonInfoPrefab);
  if (!plate) return;
  plate->SetActive(true);

  const Ref<SceneObject> hp = PartOf(plate, "HP"), cast = PartOf(plate, "Cast");
  // Records are reused, so this one is assigned as a whole: a field not named here gets its
  // default instead of the last fighter's value.
  const auto info = ObjectPool<FloatingCharInfo>::Claim();
  *info = {.instance = plate,
           .character = character,
           .followTarget = WidgetTools::GetOrAdd<UIFollowTarget>(*plate),
           .headInfo = UIUtils::GetLoadedCharacterHeadInfo(*plate),
           .goName = PartOf(plate, "Name"),
           .goHP = hp,
           .goCast = cast,
           .hpTweenAlpha = UIParts::On<AlphaTween>(hp),
           .castTween = UIParts::On<Tween>(cast),
           .showName = hero && !hero->playerData.disableNameOfCharInfo};

  info->followTarget->target = target;
  info->followTarget->disableIfInvisible = false;
  info->followTarget->UpdateOnce(true);
  UIParts::Show(hp, false);
  UIParts::Show(cast, false);
  SetCharacterHeadColorInfo(*info);
  if (hero && info->headInfo) FillHeroPlate(*info, *hero);
  if (!info->showName) UIParts::Show(info->goName, false);
  floatingCharInfoMap_[go] = info;
}

// The default title and the online title are set even when the name is off. Name, level and the
// player's own title need showName, and that title then replaces the default.
void BattleUI::FillHeroPlate(const FloatingCharInfo& info, Player& hero) {
  CharacterHeadInfo& head = *info.headInfo;
  head.SetTitleName(DEFAULT_TITLE);
  head.SetOnlineTitle(RoomStatic::IsRobotOrMonster(hero) ? "" : Format(Localization::Get("WaitingOthersLoad")));
  if (!info.showName) return;

  const PlayerData& data = hero.playerData;
  head.SetName(data.name);
  head.SetLevel(data.level);
  head.SetTitleName(data.titleName);
  UIParts::Show(PartOf(info.instance, "Level"), !data.disableLevelOfCharInfo);
}

void BattleUI::SetCharacterHeadColorInfo(const FloatingCharInfo& info) {
  if (!info.headInfo) return;
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  // Without a self player, faction 1 gets the friend colours and other factions the opponent ones.
  // ShowFloatingDetail calls this again, so a plate made before the self player existed is
  // repainted at a later HP change.
  const bool isFriend = info.character->faction() == (self ? self->faction() : kDefaultFaction);
  const UIGlobalSettings::ColorInfo& colors = UIGlobalSettings::Options().colorInfo;
  info.headInfo->SetColorInfo(isFriend ? colors.friendName : colors.opponentName,
                              isFriend ? colors.friendHP : colors.opponentHP);
}

void BattleUI::OnRemoveCharInfo(Ref<SceneObject> go) {
  const auto entry = floatingCharInfoMap_.extract(go);
  if (!entry) return;
  Destroy(entry.mapped()->instance);
  ObjectPool<FloatingCharInfo>::Release(entry.mapped());
}

void BattleUI::OnEnableCharInfo(Ref<SceneObject> go, bool enabled) {
  const FloatingCharInfo* info = FindPlate(go);
  if (!info) return;
  info->instance->SetActive(enabled);
  if (!enabled) return;
  info->followTarget->UpdateOnce(true);
  // A plate comes back as it was first made, with HP and cast hidden until a call shows them.
  UIParts::Show(info->goHP, false);
  UIParts::Show(info->goCast, false);
}

void BattleUI::OnDisableCharInfoHP(Ref<SceneObject> go) {
  if (const FloatingCharInfo* info = FindPlate(go)) UIParts::Show(info->goHP, false);
}

void BattleUI::ShowFloatingDetail(Ref<SceneObject> go) {
  const FloatingCharInfo* info = FindPlate(go);
  if (!info || !info->character) return;
  info->followTarget->UpdateOnce(false);

  const FightableCharacter& character = *info->character;
  const bool alive = character.curHP() > 0.0;
  // While the fighter lives, a name that was turned off on creation is left alone, so this cannot
  // bring it up. Death hides the name in either case.
  if (info->showName || !alive) UIParts::Show(info->goName, alive);
  UIParts::Show(info->goHP, alive);
  if (!alive || !info->goHP) return;

  if (info->headInfo) info->headInfo->SetHP(character.curHP(), character.maxHP());
  SetCharacterHeadColorInfo(*info);
  Replay(info->hpTweenAlpha);
}

void BattleUI::OnEnableCharInfoCast(Ref<SceneObject> go, bool enable, float duration) {
  const FloatingCharInfo* info = FindPlate(go);
  if (!info) return;
  UIParts::Show(info->goCast, enable);
  if (!enable || !info->castTween) return;
  info->castTween->duration = duration;
  Replay(info->castTween);
  // The callback holds the object, not the record, and looks the plate up again: by the time the
  // tween ends, the record may be back in the pool.
  info->castTween->SetOnFinished(Guarded(this, [this, go] { OnEnableCharInfoCast(go, false, 0.0f); }));
}

void BattleUI::OnSetCharacterFloatingNameColor(Ref<SceneObject> go, Color color) {
  const FloatingCharInfo* info = FindPlate(go);
  // Leaves the HP colour as it is. The name colour lasts until SetCharacterHeadColorInfo next
  // paints the plate by faction.
  if (info && info->headInfo) info->headInfo->SetColorInfo(color, std::nullopt);
}

void BattleUI::OnSetOnlineTitle(Ref<SceneObject> go, const std::string& onlineTitle) {
  const FloatingCharInfo* info = FindPlate(go);
  if (info && info->headInfo) info->headInfo->SetOnlineTitle(onlineTitle);
}

}  // namespace quillmoor
