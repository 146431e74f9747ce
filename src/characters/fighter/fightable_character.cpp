/*
 * Carries a fighter through creation, pooling and destruction, and keeps its invincibility masks,
 * hit-stop, projectiles and listeners. Creation looks up the components and builds the assist
 * collider; each spawn then wipes what the last life left behind, since the same object is used
 * again. While it lives, the frame tick runs the armor and hit-window timers and rescues a fallen
 * character, and the physics tick counts down hit-stop. Targeting queries combine these flags with
 * the room and the status controller.
 */
#include "characters/fighter/fightable_character.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "characters/combat/damage.hpp"
#include "characters/entity/target_queries.hpp"
#include "content/tables/world_data.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/runner/animation_based_state.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/status_controller.hpp"

namespace quillmoor {
namespace {

constexpr char AssistCollider[] = "AssistCollider";
// In local units: the reach below the feet is this times the character's vertical scale.
constexpr float AssistColliderHeight = 10.0f;

}  // namespace

ENGINE_TYPE(FightableCharacter, Character) {
  type.Field("globalInvicibleStatus", &FightableCharacter::globalInvicibleStatus)
      .Field("globalStatusMask", &FightableCharacter::globalStatusMask);
}

// Both records exist from the start because their accessors dereference them without a check.
FightableCharacter::FightableCharacter()
    : enhancement_(std::make_unique<Enhancement>()), attackingEnhancement_(std::make_unique<Enhancement>()) {}

// Defined here because the header only forward-declares the enhancement type, and the unique
// pointers need it complete to delete it.
FightableCharacter::~FightableCharacter() = default;

void FightableCharacter::Created() {
  Character::Created();
  damageCom = GetComponent<Damage>();
  attackController = GetComponent<CharacterAttackController>();
  ResetMasks();
  if (attackController) attackController->Reset();
  CreateAssistCollider();
}

/// A capsule that reaches far below the body, so that nobody can walk in under a character which is in the air.
void FightableCharacter::CreateAssistCollider() {
  Ref<Transform> assist = GetTransform().Find(AssistCollider);
  // A child left from an earlier call is reused as it is; only its layer is refreshed.
  if (!assist) {
    const Vector3 scale = GetTransform().GetWorldScale();
    const auto capsule = SceneObject::Create(AssistCollider)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(bodyRadius / scale.x);
    capsule->SetHeight(bodyHeight / scale.y + AssistColliderHeight);
    assist = capsule->GetTransform();
    CommonExtern::AttachToParent(*assist, GetTransform(), AttachScaleMode::KeepSelfSize);
    // Puts the top of the capsule at body height and lets the rest hang down. With a body height
    // of 2 and a scale of 1, the capsule is 12 high and moves by 2 - 6 = -4, so it spans -10 to 2.
    assist->Translate(Vector3::up * (bodyHeight - 0.5f * capsule->GetHeight() * scale.y));
    OnColliderUpdated();
  }
  assistColliderObject_ = assist->GetObject();
  assistColliderObject_->SetLayer(GetObject().GetLayer());
}

void FightableCharacter::SetLayer(int layer) {
  Character::SetLayer(layer);
  // The collider is an object of its own, and is still null if the layer is set before creation
  // has finished.
  if (assistColliderObject_) assistColliderObject_->SetLayer(layer);
}

void FightableCharacter::Enabled() {
  Character::Enabled();
  BroadcastCharInfoEnabled(true);
}

void FightableCharacter::Disabled() {
  Character::Disabled();
  BroadcastCharInfoEnabled(false);
}

void FightableCharacter::OnSpawned() {
  ResetMasks();
  statusMask = {};
  isDead = false;
  for (const Ref<ICharactertListener>& listener : ScratchList(characterListeners_)) {
    // A listener may have gone since it registered; its empty entry stays until the next
    // registration purges it.
    if (listener) listener->OnReset();
  }
  ResetMatGlowColors();
  if (attackController) attackController->Reset();
  injuryProtectionStatusMask = {};
  SetInjuryProtectionEffect(false);
  Character::OnSpawned();
  RecomputeEnhancement();  // A replica still holds the last sum that its old master sent.
}

void FightableCharacter::OnDespawned() {
  SetLockedOpponent(nullptr);
  Character::OnDespawned();
  armorFX_ = nullptr;  // It has gone back to its pool with the other effects.
  // Raised last, so handlers find the lock and the armor effect already cleared.
  onDespawned(this);
}

void FightableCharacter::Destroyed() {
  ClearProjectiles();
  Character::Destroyed();
}

void FightableCharacter::Tick() {
  Character::Tick();
  UpdateArmorRecovery();
  UpdateHitWindow();

  // Below the safe height, the master first tries to teleport the character back, and kills it
  // only if that fails in a battle room. Replicas leave this to their master, and the dead or
  // untargetable are skipped.
  if (GetTransform().GetPosition().y >= GameGlobalSettings::Instance->characterOptions.charcterSafePosY) return;
  if (syncAgent.isSlave() || !IsValid()) return;
  constexpr float kSafeDistance = 5.0f;
  if (!moveAgent->TeleportSafe(kSafeDistance) && RoomStatic::IsInBattleRoom()) Kill(false);
}

void FightableCharacter::PhysicsTick() {
  // Resumes exactly once, on the step that brings the count to 0. From 3, two steps leave 2 and 1
  // and return, and the third resumes; after that the first test ends each step early.
  if (remainPauseFrames_ <= 0 || --remainPauseFrames_ > 0) return;
  if (const auto state = GetCurrentState<AnimationBasedState>()) state->ResumeAnim();
}

void FightableCharacter::PuaseFrame(int frames) {
  if (frames <= 0) return;
  remainPauseFrames_ = frames;
  // The state is looked up again on resuming, so if it changes during the freeze, the new one gets
  // the resume call.
  if (const auto state = GetCurrentState<AnimationBasedState>()) state->PauseAnim(frames);
}

void FightableCharacter::OnGamePaused(bool paused) {
  // Leaves the hit-stop count alone, so the two kinds of pause are tracked separately.
  if (const auto state = GetCurrentState<AnimationBasedState>()) state->OnGamePaused(paused);
}

bool FightableCharacter::interactive() const { return Character::interactive() && RoomStatic::IsInBattleRoom(); }

bool FightableCharacter::IsValid() const {
  return GetObject().IsActiveSelf() && visible() && !isDead &&
         !ContainsStatus(CharacterStatusMask::IgnoreAttackDetection) && interactive();
}

bool FightableCharacter::IsBlocked() const {
  // Broken armor counts as blocked even without a status controller.
  return GetCurrentStateName() == GameConsts::StateNames::ArmorBroken ||
         (statusController && statusController->IsBlocked());
}

bool FightableCharacter::IsPositionBlocked() const { return statusController && statusController->IsPositionBlocked(); }

bool FightableCharacter::IsInFrontOf(const FightableCharacter& target, float cosAngle) const {
  return UtilEx::IsInFrontOf(GetTransform(), target.GetTransform(), cosAngle);
}

bool FightableCharacter::IsInBackOf(const FightableCharacter& target, float cosAngle) const {
  return UtilEx::IsInBackOf(GetTransform(), target.GetTransform(), cosAngle);
}

bool FightableCharacter::IsPropertyUpTo(const FightableCharacter& other) const {
  return PropertyDataManager::IsPropertyUpTo(ToUnderlying(property), ToUnderlying(other.property));
}

bool FightableCharacter::IsPropertyDownTo(const FightableCharacter& other) const {
  return PropertyDataManager::IsPropertyDownTo(ToUnderlying(property), ToUnderlying(other.property));
}

void FightableCharacter::ResetMasks() {
  // The id counter is not reset with the list, so an id kept from an earlier life cannot cancel a
  // new entry.
  RestoreInvinbleStatus();
  invincibleStatusMixin_.clear();
}

int FightableCharacter::MixinInvincibleStatus(InvincibleStatusMask mask) {
  // The counter goes up before use, so the first id is 1.
  return invincibleStatusMixin_.emplace_back(++curInvincibleStatusMixinID_, mask).first;
}

void FightableCharacter::CancelMixinInvincibleStatus(int mixinID) {
  // An unknown or already cancelled id does nothing.
  std::erase_if(invincibleStatusMixin_, [mixinID](const auto& mixin) { return mixin.first == mixinID; });
}

InvincibleStatusMask FightableCharacter::GetCurrentInvincibleStatusMask() const {
  InvincibleStatusMask mask = invincibleStatusMask | invincibleStatusMaskAlways;
  // Entries are kept apart and merged on demand: when two of them hold the same bit, cancelling
  // one leaves the bit set.
  for (const auto& mixin : invincibleStatusMixin_) mask |= mixin.second;
  return mask;
}

bool FightableCharacter::ContainsInvincibleStatus(InvincibleStatusMask mask, bool ignoreProtection) const {
  return HasAny(GetCurrentInvincibleStatusMask(), mask) ||
         (!ignoreProtection && HasAny(injuryProtectionStatusMask, mask));
}

void FightableCharacter::RemoveProjectile(Ref<SceneObject> projectile) {
  // Only forgets the projectile, without destroying it; one that is not listed is ignored.
  if (const auto entry = std::ranges::find(projectileList_, projectile); entry != projectileList_.end()) {
    projectileList_.erase(entry);
  }
}

void FightableCharacter::ClearProjectiles() {
  for (const Ref<SceneObject>& projectile : projectileList_) Destroy(projectile);
  projectileList_.clear();
}

void FightableCharacter::RegisterCharacterListener(Ref<ICharactertListener> listener) {
  // Dropping dead entries here keeps the list from growing over many lives, and the check for
  // duplicates means one reset call per listener and spawn.
  std::erase(characterListeners_, nullptr);
  if (std::ranges::count(characterListeners_, listener) == 0) characterListeners_.push_back(listener);
}

}  // namespace quillmoor
