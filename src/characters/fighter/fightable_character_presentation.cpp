/*
 * Handles what a fighter shows: glow and shadow on its materials, floating texts, the head info
 * panel and the effects over its head. The glow flash and the planar shadow write to the same list
 * of materials. Floating UI is reached only through broadcast messages keyed by the scene object,
 * while the head panel is held directly and may be absent. InitUI and UnintUI form a pair, so what
 * one announces the other has to take back.
 */
#include "characters/combat/character_attack_controller.hpp"
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/graphics/material.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/component_util.hpp"
#include "render/effects/head_fx_controller.hpp"
#include "render/shadows/planar_shadow_setting.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

constexpr Color damageGlowColor = {0.5f, 0.1f, 0.1f, 1.0f};
// Counted in seconds, as FlashDamage hands it to Seconds.
constexpr float damageColorDuration = 0.2f;

/// The display row of a status effect that shows over its bearer's head.
std::shared_ptr<StatusEffectShowData> HeadShowData(std::string_view buffName) {
  auto row = StatusEffectDataManager::GetStatusEffectShowData(buffName);
  // Null stands both for an effect without a row and for one that isn't shown over the head, so
  // callers need a single test.
  return row && row->visOnHeadInfo ? row : nullptr;
}

}  // namespace

void FightableCharacter::EnableRender(bool enabled) {
  Character::EnableRender(enabled);
  // The armor effect is requested again when rendering comes back. PlayArmorFX ignores the call if
  // one is already running.
  if (enabled && curArmor_ > 0.0) PlayArmorFX();
  BroadcastCharInfoEnabled(enabled);
}

void FightableCharacter::BroadcastCharInfoEnabled(bool enabled) {
  if (isFloatingCharInfoEnabled)
    Messenger::Broadcast(MessengerEvents::ON_ENABLE_FLOATING_CHAR_INFO, Ref(&GetObject()), enabled);
}

void FightableCharacter::SetMatGlowColor(Color color) {
  for (const Ref<Material>& material : glowColorMaterials()) {
    // Entries in the list can be null, so each one is tested.
    if (material) material->SetColor(GlowColor, color);
  }
}

// Runs as a task over several frames: the color is set at once, and the reset follows when the
// wait of 0.2 seconds is over. OnDamaged starts it for hits that don't kill.
Task<> FightableCharacter::FlashDamage() {
  SetMatGlowColor(damageGlowColor);
  co_await Seconds(damageColorDuration);
  ResetMatGlowColors();
}

void FightableCharacter::UpdatePlannerShadow() {
  if (glowColorMaterials().empty() || !moveAgent) return;
  const Vector3 position = GetTransform().GetPosition();
  // Asks for the ground below the fighter. Without a valid position the materials keep their last
  // shadow values.
  const auto ground = moveAgent->CalcValidPosition(position);
  if (!ground) return;

  // Static, so the shader names are built on the first call and reused by all fighters.
  static const ShaderName centerX("_ShadowCenterX"), centerZ("_ShadowCenterZ"), groundHeight("_GroundHeight");
  const Ref<PlanarShadowSetting> setting = PlanarShadowSetting::current;
  // The height comes from the ground, not from the fighter, so the shadow stays down during a
  // jump. Ground at 2 with an offset of 0.05 gives 2.05.
  const float height = ground->y + (setting ? setting->shadowHeightOffset : 0.0f);
  for (const Ref<Material>& material : glowColorMaterials()) {
    if (!material) continue;
    material->SetFloat(centerX, position.x);
    material->SetFloat(centerZ, position.z);
    material->SetFloat(groundHeight, height);
  }
}

void FightableCharacter::InitUI() {
  Character::InitUI();
  const Ref<SceneObject> object = GetObject();
  Messenger::Broadcast(MessengerEvents::ON_ADD_FLOATING_TEXT, object,
                       GetFloatingPivot(GameConsts::FLOATING_TEXT_PIVOT));
  // UnintUI tests the same flag, so it should keep its value between the two calls or the add and
  // remove messages won't match.
  if (!isFloatingCharInfoEnabled) return;
  Messenger::Broadcast(MessengerEvents::ON_ADD_FLOATING_CHAR_INFO, object,
                       GetFloatingPivot(GameConsts::FLOATING_CHAR_INFO_PIVOT));
}

void FightableCharacter::UnintUI() {
  Character::UnintUI();
  const Ref<SceneObject> object = GetObject();
  Messenger::Broadcast(MessengerEvents::ON_REMOVE_FLOATING_TEXT, object);
  if (isFloatingCharInfoEnabled) Messenger::Broadcast(MessengerEvents::ON_REMOVE_FLOATING_CHAR_INFO, object);
}

void FightableCharacter::SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt) {
  if (!headInfoTR) return;
  headInfo = UIUtils::GetLoadedCharacterHeadInfo(headInfoTR->GetObject());
  // The lookup can fail and leave headInfo null, which is why updates elsewhere test it first.
  if (!headInfo) return;
  headInfo->ignoreLvFmt = ignoreLvFmt;
  headInfo->SetHeadIcon(headIcon);
  // A new panel gets all current values at once, since later updates send only the value that
  // changed.
  headInfo->SetHP(curHP(), maxHP());
  headInfo->SetSP(curSP(), maxSP());
  headInfo->SetTP(curTP(), maxTP());
  headInfo->SetSkyArenaIcon(skyArenaIcon());
}

void FightableCharacter::SetHeadIcon(std::string_view icon) {
  // Stored even without a panel, so that SetHeadInfo can hand it over later.
  headIcon = icon;
  if (headInfo) headInfo->SetHeadIcon(headIcon);
}

void FightableCharacter::PlayHeadFXOfBuff(std::string_view buffName) {
  if (const auto row = HeadShowData(buffName))
    CommonExtern::AddComponentSafe<HeadFXController>(GetObject())->Play(row->headFX);
}

void FightableCharacter::StopHeadFXOfBuff(std::string_view buffName) {
  const auto row = HeadShowData(buffName);
  // Only looks for a controller, so stopping an effect never adds one to the object.
  const auto controller = GetComponent<HeadFXController>();
  if (row && controller) controller->Stop(row->headFX);
}

void FightableCharacter::CollectPreloadFXInfos(std::set<std::string>& preloadFXInfos) {
  // The base class adds its own names first. The set drops duplicates, so effects shared between
  // components are listed once.
  Character::CollectPreloadFXInfos(preloadFXInfos);
  if (const auto damage = GetComponent<Damage>()) {
    FXPreloadHelper::PreloadHitOnFXs(preloadFXInfos, damage->damageEffectProvider);
    FXPreloadHelper::PreloadHitOnFXs(preloadFXInfos, damage->noDamageEffectProvider);
    FXPreloadHelper::PreloadBaseFXs(preloadFXInfos, damage->parry.fxOnAttacker);
    FXPreloadHelper::PreloadBaseFXs(preloadFXInfos, damage->parry.fxOnSelf);
  }
  if (const auto controller = GetComponent<CharacterAttackController>()) {
    FXPreloadHelper::PreloadHitOnFXs(preloadFXInfos, controller->hitOnEffectProvider);
    FXPreloadHelper::PreloadHitOnFXs(preloadFXInfos, controller->hitOnEffectOnParriedProvider);
  }
}

}  // namespace quillmoor
