/*
 * Gives a hero a delayed reaction to an attack. Notice takes an attacker in only while none is
 * held, Update moves it from pending to offered and later drops it, and OnPreAttack turns it into
 * a dodge direction. Both countdowns are in frames, so Update must run exactly once a frame.
 */
#include "characters/player/dodge_watcher.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {
namespace {

const GameGlobalSettings::PlayerAIOptions& Options() { return GameGlobalSettings::Instance->playerAIOptions; }

Vector3 Between(const Component& from, const Component& to) {
  return to.GetTransform().GetPosition() - from.GetTransform().GetPosition();
}

}  // namespace

void DodgeWatcher::Notice(const FightableCharacter& hero, Ref<FightableCharacter> attacker) {
  if (hero.isDead || !UtilEx::IsValid(attacker) || pendingTargetToDodge_ || targetToDodge_) return;
  if (!FactionManager::IsAgainstFaction(hero, *attacker)) return;
  if (Between(hero, *attacker).SqrMagnitude() >= sqrDodgeDetectionRange_) return;
  pendingTargetToDodge_ = attacker;
  dodgeResponseFrame_ = Random::Range(Options().dodgeResponseFrameMin, Options().dodgeResponseFrameMax);
}

void DodgeWatcher::Update() {
  if (pendingTargetToDodge_) {
    if (pendingTargetToDodge_->isDead) {
      pendingTargetToDodge_ = nullptr;
    } else if (--dodgeResponseFrame_ <= 0) {
      // The second countdown starts at the next Update. With 5 available frames, the target set
      // here is dropped by the fifth Update after this one.
      targetToDodge_ = std::exchange(pendingTargetToDodge_, nullptr);
      dodgeTargetAvailableFrame_ = Options().dodgeTargetAvailableFrame;
    }
  } else if (targetToDodge_ && (targetToDodge_->isDead || --dodgeTargetAvailableFrame_ <= 0)) {
    targetToDodge_ = nullptr;
  }
}

void DodgeWatcher::OnPreAttack(const FightableCharacter& hero) {
  isDodging_ = hero.GetCurrentStateName() == GameConsts::StateNames::Dodge;
  if (!isDodging_) return;

  // Points from the attacker to the hero. Without a target, or when both stand on the same spot,
  // there is nothing to normalize and the hero's forward direction serves instead.
  const Vector3 away = targetToDodge_ ? Between(*targetToDodge_, hero) : Vector3::zero;
  const float spread = Options().dodgeAngleRange;
  dodgeDir_ = CommonExtern::RotateByUp(away != Vector3::zero ? away.Normalized() : hero.GetTransform().Forward(),
                                       Random::Range(-spread, spread));
  Clear();
}

}  // namespace quillmoor
