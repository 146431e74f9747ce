// A hero's attacks: whom it faces and locks on to, and who hears of its hits.
#include "characters/combat/attack_context.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/player/found_skill.hpp"
#include "characters/player/player.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/math_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/fx_manager.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {

// For the user's own hero, a state without a skill ends the method early: isAttacking_ and the
// last lock stay as they were, and the camera is not touched. Other heroes go on without that
// check.
void Player::OnPreAttack(PreAttackContext& context) {
  FightableCharacter::OnPreAttack(context);
  if (isSelf() && !AddImmediateFury(context)) return;

  isAttacking_ = true;
  // The dodge hears of the attack before LookAtTarget asks it whether a dodge is going on.
  if (aiEnabled()) dodge_.OnPreAttack(*this);
  lastLockedAttackingTarget_ = LookAtTarget(context);
  if (isSelf()) ShowLockingTarget();
}

void Player::OnPostAttack(std::string_view stateName) {
  FightableCharacter::OnPostAttack(stateName);
  isAttacking_ = false;
}

/// This uses the request id up, so the hits of the attack add no more.
bool Player::AddImmediateFury(const PreAttackContext& context) {
  // False means that the current state performs no skill, not that no fury was added; a skill
  // without addFuryImmediately still gives true.
  const auto skill = FoundSkill::OfState(GetCurrentStateName(), this);
  if (!skill) return false;
  if (skill->addFuryImmediately) IncreaseFuryValue(context.furyIncReqID, static_cast<float>(skill->furyIncreasement));
  return true;
}

// A monster player turns to a target only for skills with autoLockTarget, so its other attacks go
// where it already faces.
bool Player::FacesAutomatically() {
  if (!playerData.isMonster) return true;
  const auto skill = FoundSkill::OfState(GetCurrentStateName(), this);
  return skill && skill->autoLockTarget;
}

// Tries the choices in order: the previous target, then the closest opponent for a hero under AI,
// then a fresh lock, then the joystick. The last two are for the user's own hero. Null means that
// nobody was locked on to, even if the hero was turned.
Ref<FightableCharacter> Player::LookAtTarget(PreAttackContext& context) {
  if (!FacesAutomatically()) return nullptr;
  // This has to be read before the next line clears the field. Without a locked target, the
  // character of the last attack stands in.
  const auto previous = lastLockedAttackingTarget_ ? lastLockedAttackingTarget_ : lastAttackingContext.character;
  lastLockedAttackingTarget_ = nullptr;

  if (context.dirMode == PreAttackContext::DirMode::Fixed) return nullptr;
  if (context.dirMode == PreAttackContext::DirMode::Auto) {
    // Only the Auto mode holds on to a previous target. For a hero under AI the search ends here,
    // with null during a dodge so that the hero is not turned.
    if (KeepLastLockingTarget(context, previous)) return Face(previous);
    if (aiEnabled()) return dodge_.isDodging() ? nullptr : Face(FindClosestOpponent());
  }

  if (!isSelf()) return nullptr;
  if (TryLockTarget(context)) return context.lockedTarget;
  if (const InputManager& input = InputManager::Instance(); input.IsDirectionArrowDown())
    moveAgent->LookTo(input.MoveDir);
  return nullptr;
}

// Hands the target back, null included, so callers can turn and return in one step.
Ref<FightableCharacter> Player::Face(Ref<FightableCharacter> target) {
  if (target) moveAgent->LookAt(target->GetTransform().GetPosition());
  return target;
}

Ref<FightableCharacter> Player::FindClosestOpponent() {
  return FactionManager::FindOpponent(*this, Math::kInfinity, CharacterFindMode::Closest);
}

// A pushed joystick outranks the way the hero faces, so the user can aim at a target behind the
// hero.
Vector3 Player::AimDirection() const {
  const InputManager& input = InputManager::Instance();
  return input.IsDirectionArrowDown() ? input.MoveDir : GetTransform().Forward();
}

// Heroes other than the user's keep any valid target, however far away. The user's own hero also
// has to aim near enough to it.
bool Player::KeepLastLockingTarget(const PreAttackContext& context, Ref<FightableCharacter> previous) const {
  if (!UtilEx::IsValid(previous)) return false;
  if (!isSelf()) return true;

  const Vector3 toTarget = previous->GetTransform().GetPosition() - GetTransform().GetPosition();
  const float distance = toTarget.Magnitude();
  // A target on the same spot has no direction, and the division below would be by zero.
  if (distance == 0.0f) return true;
  // Dividing by the distance gives a vector of length one, so for an aim of length one the product
  // is the cosine of the angle between them: 1 straight ahead, 0 at the side.
  const float cosOffAim = Dot(AimDirection(), toTarget / distance);

  if (const AutoLockInfo* lock = context.firstLock; lock && lock->forever) {
    // A cosine falls as the angle grows, hence the >=. With a lockInAngle of 60 the limit is 0.5:
    // a target 45 degrees off gives about 0.71 and is kept, one 70 degrees off gives about 0.34
    // and is dropped.
    return distance <= lock->lockInDistance && cosOffAim >= MathHelper::CosDegree(lock->lockInAngle);
  }
  // The user lets go of a target by pushing the joystick away from it.
  return !InputManager::Instance().IsDirectionArrowDown() || cosOffAim >= cosKeepLockingAngle_;
}

// Sets context.lockedTarget only on success, and LookAtTarget then returns it from there. An
// attack without firstLock never searches.
bool Player::TryLockTarget(PreAttackContext& context) {
  if (!context.firstLock) return false;
  const Ref<FightableCharacter> target = FactionManager::FindOpponentToLock(
      *this, AimDirection(), *context.firstLock, RoomStatic::status().enableDefaultAttackLocking);
  if (!target) return false;
  context.lockedTarget = Face(target);
  return true;
}

void Player::ShowLockingTarget() {
  // The character of the last attack stands in when this attack locked on to nobody, so the marker
  // can be on someone the hero was not turned to.
  lockingTarget_ = lastLockedAttackingTarget_ ? lastLockedAttackingTarget_ : lastAttackingContext.character;
  if (lockingTarget_ && lockingTarget_->IsValid()) {
    GameMainCamera::Instance().SetLockingTarget(lockingTarget_->GetTransform());
    PlayLockTargetFX(lockingTarget_);
  } else {
    GameMainCamera::Instance().SetLockingTarget(nullptr);
    StopLockTargetFX();
  }
}

void Player::ClearLastAttackingContext() {
  StopLockTargetFX();
  lastAttackingContext.character = lastLockedAttackingTarget_ = lockingTarget_ = nullptr;
  // Only the user's own heroes lock the camera on; a robot that goes idle or lies dead must not let go of it.
  if (isSelf()) GameMainCamera::Instance().SetLockingTarget(nullptr);
}

void Player::PlayLockTargetFX(Ref<FightableCharacter> targetCharacter) {
  if (!targetCharacter || targetCharacter == lockTargetFXOwner_) return;
  // Set before the marker has loaded, so that another call for the same target does not ask for a
  // second one, and so that onArrived can tell whether its target is still wanted.
  lockTargetFXOwner_ = targetCharacter;

  const BaseFX& marker = GameGlobalSettings::Instance->playerOptions.playerAttackTargetFX;
  // The marker may arrive after the hero is gone. The captured Ref can be tested for that, which a
  // bare this could not.
  const auto onArrived = [hero = Ref(this), targetCharacter](Ref<SceneObject> instance) {
    // The lock may have been let go of, or moved on, while the marker was loading.
    if (!hero || hero->lockTargetFXOwner_ != targetCharacter) return FXManager::Instance().Stop(instance);
    if (!hero->lockTargetFX_.empty() && hero->lockTargetFX_.instance() != instance) hero->StopLockTargetFX();
    hero->lockTargetFX_.Hold(instance, targetCharacter);
  };
  FXManager::Instance().Play(marker.ExportFXInfo(targetCharacter->GetObject(), false), onArrived);
}

void Player::StopLockTargetFX() {
  lockTargetFXOwner_ = nullptr;  // Also when the marker has not arrived yet, so that it is not shown when it does.
  if (!lockTargetFX_.empty()) lockTargetFX_.Stop();
}

void Player::OnAttacking(FightableCharacter& defender, const HitReport& hit) {
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_ATTACKING, static_cast<int>(hit.status));
  FightableCharacter::OnAttacking(defender, hit);
}

void Player::OnAttacked(FightableCharacter& attacker, const HitReport& hit) {
  FightableCharacter::OnAttacked(attacker, hit);
  if (isSelf()) {
    // The flag starts as true and goes through comboCorrector before the listeners get it.
    bool resetsCombo = true;
    comboCorrector(resetsCombo);
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_ATTACKED, resetsCombo);
  }
  // Being hit clears the dodge of every hero, not only of the user's own.
  ClearDodge();
}

void Player::OnPuppetAttacking(const FightContext& context) {
  FightableCharacter::OnPuppetAttacking(context);
  if (onAssistAttacking && SkillDataManager::IsAssistSkill(context.selfState, this)) onAssistAttacking(context);
}

// Without a valid camera the AI counts as off, although the stored flag and the attack listener
// stay as EnableAI left them.
bool Player::aiEnabled() const { return aiEnabled_ && GameMainCamera::Instance().isValid(); }

void Player::EnableAI(bool enabled) {
  if (std::exchange(aiEnabled_, enabled) != enabled) WatchAttacks(enabled);
}

// watchingAttacks_ mirrors whether the listener is registered, so asking twice for the same thing
// neither adds it twice nor removes it twice.
void Player::WatchAttacks(bool watch) {
  if (std::exchange(watchingAttacks_, watch) == watch) return;
  if (watch) {
    Messenger::AddListener(MessengerEvents::ON_CHARACTER_ATTACKING, this, &Player::OnCharacterAttacking);
  } else {
    Messenger::RemoveListener(MessengerEvents::ON_CHARACTER_ATTACKING, this, &Player::OnCharacterAttacking);
  }
}

}  // namespace quillmoor
