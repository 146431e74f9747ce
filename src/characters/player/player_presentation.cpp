// How a hero shows itself, and what it has within reach.
#include "characters/entity/faction_manager.hpp"
#include "characters/npc/guardian_pet.hpp"
#include "characters/player/player.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/effects/charactor_effect.hpp"
#include "render/effects/fx_manager.hpp"
#include "rooms/pickups/interactive_object.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/input/world_taps.hpp"

namespace quillmoor {
namespace {

constexpr const char* kFloatingPivots[] = {GameConsts::HUD_TEXT_PIVOT, GameConsts::FLOATING_TEXT_PIVOT};

// No color means that the hero is neither friend nor opponent, or that the player's own hero is
// not there yet. The mark then keeps the color of its material.
std::optional<Color> MiniMapColorOf(const Player& hero, const GameGlobalSettings::MiniMapOptions& options) {
  if (hero.isSelf()) return options.selfColor;
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (self && FactionManager::IsFriendlyFaction(hero, *self)) return options.friendColor;
  if (self && FactionManager::IsAgainstFaction(hero, *self)) return options.opponentColor;
  return std::nullopt;
}

}  // namespace

// Names are matched to effects by position, and the surplus on either side is left alone: three
// names for two effects set two. With no names at all the effects are cleared, so PlayHeroClassFXs
// has nothing to play.
void Player::NameHeroClassFXs() {
  const auto table = playerData.isValid() ? playerData.luaData["heroClassFXs"].AsOr<ScriptTable>() : ScriptTable();
  const std::vector<Value> names = table ? table.Elements() : std::vector<Value>();
  if (names.empty()) return heroClassFXDatas.clear();
  for (std::size_t i = 0; i < std::min(names.size(), heroClassFXDatas.size()); ++i) {
    heroClassFXDatas[i].stateFXName = names[i].AsOr<std::string>();
  }
}

void Player::PlayHeroClassFXs() {
  // Grows but does not shrink. With two slots and only one effect left, both slots stay, so
  // effects held earlier can still be stopped and the index kept by a pending callback remains in
  // range.
  heroClassFXs_.resize(std::max(heroClassFXs_.size(), heroClassFXDatas.size()));
  for (std::size_t i = 0; i < heroClassFXDatas.size(); ++i) {
    // An effect that is still loading when the hero is switched out must not show on the waiting hero.
    const auto onArrived = [this, i](Ref<SceneObject> fx) {
      isActivated ? heroClassFXs_[i].Hold(fx, this) : FXManager::Instance().Stop(fx);
    };
    FXManager::Instance().Play(heroClassFXDatas[i].ExportFXInfo(GetObject(), false), Guarded(this, onArrived));
  }
}

void Player::StopHeroClassFXs() {
  for (int i = 0; i < std::ssize(heroClassFXs_); ++i) StopHeroClassFX(i);
}

void Player::StopHeroClassFX(int idx) {
  // An index outside the slots is ignored, so a caller may ask before anything has been played.
  if (idx >= 0 && idx < std::ssize(heroClassFXs_)) heroClassFXs_[idx].Stop();
}

void Player::CreateMiniMapMark() {
  const GameGlobalSettings::MiniMapOptions& options = GameGlobalSettings::Instance->miniMapOptions;
  if (!RoomStatic::status().isMinimapEnabled || !options.characterMark) return;

  const Ref<SceneObject> mark = Instantiate(options.characterMark);
  CommonExtern::AttachToParent(mark->GetTransform(), GetTransform());
  const auto renderer = mark->GetComponentInChildren<MeshRenderer>();
  const std::optional<Color> color = MiniMapColorOf(*this, options);
  // The material is fetched only when there is both a renderer and a color to give it.
  if (const Ref<Material> material = renderer && color ? renderer->GetMaterial() : nullptr)
    material->SetMainColor(*color);
}

void Player::ListenForClicks() {
  CommonExtern::AddComponentSafe<UIClickableCollider>(GetObject())->onClick +=
      Guarded(this, [this] { Messenger::Broadcast(MessengerEvents::ON_PICK_PLAYER, playerData.luaData); });
}

void Player::SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt) {
  FightableCharacter::SetHeadInfo(headInfoTR, ignoreLvFmt);
  // The base class may have left headInfo empty, and then there is nothing to fill in.
  if (!headInfo) return;
  headInfo->SetName(playerData.name);
  headInfo->SetLevel(playerData.level);
  headInfo->SetTitleName(playerData.titleName);
}

void Player::InitUI() {
  FightableCharacter::InitUI();
  Messenger::Broadcast(MessengerEvents::ON_ADD_FLOATING_CHAR_GOLDTIPS, Ref(&GetObject()),
                       GetFloatingPivot(GameConsts::FLOATING_TEXT_PIVOT));
}

void Player::UnintUI() {
  FightableCharacter::UnintUI();
  Messenger::Broadcast(MessengerEvents::ON_REMOVE_FLOATING_CHAR_GOLDTIPS, Ref(&GetObject()));
}

void Player::OnBuffTagTriggered(const StatusEffectShowData& data) {
  FightableCharacter::OnBuffTagTriggered(data);
  Messenger::Broadcast(MessengerEvents::ON_BUFF_TRIGGERED, playerID(), data.showName, data.buffTagIcon);
}

void Player::EnableBaseFXs(bool enabled) {
  FightableCharacter::EnableBaseFXs(enabled);
  onEnableBaseFXs(enabled);
}

// The setting hides only the effects of allies. The player's own hero and those of other factions
// keep theirs, and so does everyone while the player's own hero is missing.
bool Player::IsStateFxsEnabled() {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  const bool isAlly = !isSelf() && self && self->faction() == faction();
  return !isAlly || GameSettings::friendSkillFxEnabled;
}

void Player::SetInjuryProtectionEffect(bool protect) {
  using Outline = CharactorEffect::CharactorOutlineMode;
  FightableCharacter::SetInjuryProtectionEffect(protect);
  for (const Ref<CharactorEffect>& effect : charactorEffects_) {
    if (effect) effect->SetCharactorOutline(protect ? Outline::Light : Outline::Normal);
  }
}

// Only heroes that are marked as monsters react; for others the call does nothing.
void Player::OnAttackImmuneProtection(bool protect, bool ignoreEffect) {
  if (playerData.isMonster) FightableCharacter::OnAttackImmuneProtection(protect, ignoreEffect);
}

void Player::EnableGuardianPets(bool enabled) {
  for (const Ref<Character>& subordinate : ScratchList(subordinates())) {
    // Other subordinates keep their active state.
    if (Cast<GuardianPet>(subordinate)) subordinate->GetObject().SetActive(enabled);
  }
}

// Either provider may be null, and its part is then skipped. A collider provider must carry a
// CapsuleController, because it is dereferenced unchecked.
void Player::SetBathInfo(Ref<Transform> floatingPivotProvider, Ref<Transform> colliderProvider) {
  if (floatingPivotProvider) {
    for (const char* pivot : kFloatingPivots) {
      CommonExtern::CopyFrom(*GetFloatingPivot(pivot), *floatingPivotProvider, false);
    }
  }
  if (!colliderProvider || !characterController) return;

  const CapsuleController& shape = *colliderProvider->GetComponent<CapsuleController>();
  // The hero's own scale is applied to its collider again, so the sizes are divided by it first: a
  // radius of 0.5 on a hero of scale 2 is set as 0.25. Only x is read, which takes the scale to be
  // uniform.
  const float scale = GetTransform().GetLocalScale().x;
  characterController->SetRadius(shape.GetRadius() / scale);
  characterController->SetHeight(shape.GetHeight() / scale);
  // The provider's local position is added because its capsule's center is relative to the
  // provider, not to the hero.
  characterController->SetCenter((colliderProvider->GetLocalPosition() + shape.GetCenter()) / scale);
}

void Player::ResetFloatingPivots(float extraOffset) {
  // The extra offset is added to the configured one, so 0 gives the normal height.
  const float offset = GameGlobalSettings::Instance->characterOptions.floatingPivotOffset + extraOffset;
  for (const char* pivot : kFloatingPivots) UtilEx::ResetFloatingPivot(*GetFloatingPivot(pivot), offset);
}

void Player::RegisterInteractiveObject(Ref<InteractiveObject> obj) {
  // Objects that have been destroyed since the last call are dropped here, before the search for a
  // duplicate.
  std::erase(interactiveObjects_, nullptr);
  if (!obj || !obj->available() || CommonExtern::ContainsElement(interactiveObjects_, obj)) return;
  // The newest goes to the front and becomes the current one. After A and then B, the current one
  // is B, and A takes over again when B is unregistered.
  interactiveObjects_.insert(interactiveObjects_.begin(), obj);
  OnInteractiveObjectUpdated();
}

void Player::UnregisterInteractiveObject(Ref<InteractiveObject> obj) {
  // Must be asked before the erase, which changes the answer. Removing an object that is not
  // current is not announced.
  const bool wasCurrent = obj == GetCurrentInteractiveObject();
  if (std::erase(interactiveObjects_, obj) > 0 && wasCurrent) OnInteractiveObjectUpdated();
}

// Passes over destroyed objects without removing them, which lets it stay const. Null when none is
// left.
Ref<InteractiveObject> Player::GetCurrentInteractiveObject() const {
  const auto living = std::ranges::find_if(interactiveObjects_, [](const auto& obj) { return obj != nullptr; });
  return living != interactiveObjects_.end() ? *living : nullptr;
}

void Player::OnInteractiveObjectUpdated() {
  const Ref<InteractiveObject> current = GetCurrentInteractiveObject();
  // Listeners get the type name of the current object, or an empty string when nothing is in
  // reach.
  Messenger::Broadcast(MessengerEvents::ON_INTERACTIVE_OBJECT_UPDATED,
                       std::string(current ? current->GetType().name : ""));
}

}  // namespace quillmoor
