/*
 * Applies a state's settings to its character and takes them back. Entry finds the character, then
 * opens windows and sets speeds and looks; each action compares the clip's frames with the
 * configured ones to switch statuses, move along the curve and send messages; exit restores what
 * may still be in force. The frame steps rely on `PreAction` having confirmed the character, while
 * steps for fighters check `fightableCharacter_` themselves. Invincibility and the curve's last
 * direction carry over from the frame steps to the exit.
 */
#include "statemachine/states/character_base_state.hpp"

#include "characters/appearance/face_controller.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

void CharacterBaseState::Created() {
  CooldownBaseState::Created();
  isPremiseStateNameLoaded_ = false;
  // Saved before any entry, since `Init` writes the adjusted speed into `movementSpeed`. If a
  // character raised speed by half, a 4 would become 6 at each entry; starting from
  // `movementSpeed` would give 9 at the second.
  originMoveSpeed_ = movementSpeed;
}

void CharacterBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  // The base asks whether this is a replica, also at the first entry.
  const bool hasCharacter = FindOnce(character_, fsm);
  CooldownBaseState::Init(fsm, param);
  if (!hasCharacter) return LogMissingComponent<Character>(fsm, *this);

  FindOnce(curveMgr_, fsm);
  fightableCharacter_ = Cast<FightableCharacter>(character_);
  // Must come before `UpdateInvincible`, which may already open the window in this call. A flag
  // left from the previous entry would block it.
  invincibleStatusApplied_ = false;
  UpdateInvincible();
  UpdateIgnoreAttackDetectionInfos();
  SetExtraAudioInfos();
  UpdateStateFxsEnabled();

  if (disableShadow) character_->EnableShadow(false);
  UpdateBaseFXStatus(changeBaseFXStatus.modeOnStart);
  // The exit does not put these speeds back; a following character state sets its own on entry.
  character_->movementSpeed = movementSpeed = GetRealTimeSpeed();
  character_->rotationSpeed = rotationSpeed;
  // Without this, an exit before any curve movement could turn the character to a direction from
  // an earlier entry.
  lastCurveDir_ = Vector3::zero;
  TryTriggerStateTextDialogue();
  if (faceAnimation.enabled && character_->faceController) {
    character_->faceController->Play(faceAnimation.animationIndex, false);
  }
}

// Without a character this returns false, which makes the base's `Action` finish the state and
// skip `DoAction`.
bool CharacterBaseState::PreAction(AIBehaviors& fsm) { return CooldownBaseState::PreAction(fsm) && character_; }

void CharacterBaseState::DoAction(AIBehaviors& fsm) {
  CooldownBaseState::DoAction(fsm);
  UpdateInvincible();
  UpdateIgnoreAttackDetectionInfos();
  MoveByCurve();
  ShowDialogue3D();
  SendCharacterCommmands();
  UpdateGlobalAction();
  UpdateGlobalMarkActions();
  UpdateCast();
}

void CharacterBaseState::BeforeSwitchState(Ref<BaseState> newState) {
  CooldownBaseState::BeforeSwitchState(newState);
  // Entering the same state again does not count as a switch, so the start action is not told of
  // it.
  if (enableGlobalAction && character_ && newState != this) startGlobalAction.OnSwitchToNewState(*character_);
}

void CharacterBaseState::StateEnded(AIBehaviors& fsm) {
  // The character is restored before the base ends the state, in keeping with the order for exits.
  if (character_) RestoreCharacter(fsm);
  CooldownBaseState::StateEnded(fsm);
}

void CharacterBaseState::RestoreCharacter(AIBehaviors& fsm) {
  if (faceAnimation.enabled && faceAnimation.playDefaultAnimOnEnd && character_->faceController) {
    character_->faceController->Play();
  }
  UpdateBaseFXStatus(changeBaseFXStatus.modeOnEnd);
  if (ignoreNextAnimBlend) character_->IgnoreNextAnimBlend();
  if (disableShadow) character_->EnableShadow(true);
  if (fightableCharacter_) {
    // These calls do not ask whether a window is open. They cover windows without an end as well
    // as states left before their end frame.
    fightableCharacter_->RemoveStatus(CharacterStatusMask::IgnoreAttackDetection);
    if (overrideInvincibleStatus) ResetInvincibleStatus();
    if (showCastInfo.showCasting) ShowCastBar(false);
  }
  if (lookToCurveDirOnEnd && lastCurveDir_ != Vector3::zero) {
    // The direction is stored on the character's own axes, so it is turned into a world direction
    // with the transform as it stands at the exit.
    moveAgent().LookTo(fsm.GetTransform().TransformDirection(lastCurveDir_));
  }
}

bool CharacterBaseState::isReplica() const { return character_ && character_->syncAgent.isSlave(); }

CharacterMoveAgent& CharacterBaseState::moveAgent() const { return *character_->moveAgent; }

CharacterSyncAgent& CharacterBaseState::syncAgent() const { return character_->syncAgent; }

Ref<StatusController> CharacterBaseState::statusController() const { return character_->statusController; }

void CharacterBaseState::StopMoving() const {
  if (character_) moveAgent().Stop();
}

void CharacterBaseState::WriteTargetParam(const Character& target) { initParam.Set(kTargetParam, target.networkID()); }

Ref<FightableCharacter> CharacterBaseState::ReadTargetParam() const {
  // The pointer is null when the entry is missing or does not hold an int, so no lookup is made
  // then.
  const int* networkID = initParam.Get(kTargetParam).GetIf<int>();
  return networkID ? RoomStatic::GetFightableCharacterByNetworkID(*networkID) : nullptr;
}

bool CharacterBaseState::IsInLastInLoopRange(int lastFrame) {
  return isReplica() || CooldownBaseState::IsInLastInLoopRange(lastFrame);
}

float CharacterBaseState::GetRealTimeSpeed() {
  return fightableCharacter_ ? fightableCharacter_->GetAdjustedMoveSpeed(originMoveSpeed_) : originMoveSpeed_;
}

const std::string& CharacterBaseState::GetPremiseStateName(Ref<FightableCharacter> owner) {
  // Without an owner the question stays open for a later call. Once an owner has been asked, even
  // an empty answer is final and leaves the designer's `premiseStateName` in place.
  if (!isPremiseStateNameLoaded_ && owner) {
    if (std::string answer = owner->GetPremiseStateName(name); !answer.empty()) premiseStateName = std::move(answer);
    isPremiseStateNameLoaded_ = true;
  }
  return premiseStateName;
}

Ref<FightableCharacter> CharacterBaseState::FindOpponent(float radius, CharacterFindMode mode) const {
  return FindOpponent(nullptr, radius, mode);
}

Ref<FightableCharacter> CharacterBaseState::FindOpponent(const Delegate<bool(FightableCharacter&)>& predicate,
                                                         float radius, CharacterFindMode mode) const {
  return fightableCharacter_ ? FactionManager::FindOpponent(*fightableCharacter_, predicate, radius, mode) : nullptr;
}

Ref<FightableCharacter> CharacterBaseState::FindClosestOpponent() const {
  // An infinite radius leaves distance to rank the opponents without excluding them.
  return FindOpponent(Math::kInfinity, CharacterFindMode::Closest);
}

void CharacterBaseState::UpdateInvincible() {
  if (!overrideInvincibleStatus || !fightableCharacter_) return;
  const auto [startFrame, endFrame] = invincibleFrameInfo;
  // With frames 5 and 12 the status comes at 5 and goes at 12; with 5 and 0 only the exit removes
  // it. Opening is tested first, so if one update matches both frames the window ends up closed.
  if (IsFrameJustMatched(startFrame)) ApplyInvincibleStatus();
  if (startFrame < endFrame && IsFrameJustMatched(endFrame)) ResetInvincibleStatus();
}

void CharacterBaseState::ApplyInvincibleStatus() {
  // A second mixin would overwrite the id of the first, which could then no longer be cancelled.
  // The flag stays set after a reset, until the next entry.
  if (std::exchange(invincibleStatusApplied_, true)) return;
  if (invincibleMixinMode == InvincibleStatusMixinMode::Mixin) {
    invincibleStatusMixinID_ = fightableCharacter_->MixinInvincibleStatus(invincibleStatus);
  } else {
    fightableCharacter_->OverrideInvincibleStatus(invincibleStatus);
  }
}

void CharacterBaseState::ResetInvincibleStatus() {
  if (invincibleMixinMode == InvincibleStatusMixinMode::Mixin) {
    // The way of undoing must match the way of applying, so `invincibleMixinMode` has to stay
    // unchanged while the state runs.
    fightableCharacter_->CancelMixinInvincibleStatus(invincibleStatusMixinID_);
  } else {
    fightableCharacter_->RestoreInvinbleStatus();
  }
}

void CharacterBaseState::UpdateIgnoreAttackDetectionInfos() {
  if (!fightableCharacter_) return;
  for (const auto [beginFrame, endFrame] : ignoreAttackDetectionInfos) {
    if (IsFrameJustMatched(beginFrame)) fightableCharacter_->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
    // The same rule as for invincibility: a window from 8 to 8 has no closing frame and is left to
    // the exit.
    if (beginFrame < endFrame && IsFrameJustMatched(endFrame)) {
      fightableCharacter_->RemoveStatus(CharacterStatusMask::IgnoreAttackDetection);
    }
  }
}

bool CharacterBaseState::IsCurveValid() const { return curveMgr_ && !curveID.empty(); }

void CharacterBaseState::MoveByCurve() {
  // A replica whose master sends positions takes its movement from those; following the curve as
  // well would move it twice.
  if (!IsCurveValid() || (isReplica() && syncOnPosChange())) return;
  const auto delta = curveMgr_->GetDeltaMoveByFrame(curveID, prevAnimTime_, curAnimTime_, animFrameRate_);
  // A still step leaves `lastCurveDir_` alone, so a curve that ends at rest keeps its last real
  // direction.
  if (!delta || *delta == Vector3::zero) return;
  moveAgent().MoveRelatively(*delta * GetMoveCurveScale());
  // With a scale of 2, a step of 0.1 moves the character by 0.2 but is stored as 0.1. The scale
  // therefore does not affect the stored direction.
  lastCurveDir_ = *delta;
}

std::span<AudioInfo> CharacterBaseState::GetActualAudioInfos() {
  PlayerAudioInfo* own = fightableCharacter_ ? fightableCharacter_->GetPlayerAudioInfos() : nullptr;
  if (!own) return audioInfos;
  using enum PlayerAudioInfo::OverrideMode;
  // The state's type and the character's flag must both agree. A Run state with only the dodge
  // flag set falls through to `audioInfos`.
  if (audioType == AudioType::Run && HasAny(own->mode, OverrideRunAudio)) return own->runAudioInfos;
  if (audioType == AudioType::Dodge && HasAny(own->mode, OverrideDodgeAudio)) return own->dodgeAudioInfos;
  if (audioType == AudioType::Dead && HasAny(own->mode, OverrideDeadAudio)) return own->deadAudioInfos;
  return audioInfos;
}

void CharacterBaseState::SetExtraAudioInfos() {
  if (fightableCharacter_) ResetExtraAudioInfos(fightableCharacter_->GetExtraAudioInfos());
}

void CharacterBaseState::UpdateStateFxsEnabled() {
  if (fightableCharacter_) SetStateFxsEnabled(fightableCharacter_->IsStateFxsEnabled());
}

void CharacterBaseState::UpdateBaseFXStatus(ChangeBaseFXStatus::Mode mode) {
  // `None` leaves the effects as they are. The exit has its own mode, so effects disabled on entry
  // return only if `modeOnEnd` enables them.
  if (mode == ChangeBaseFXStatus::Mode::None || !fightableCharacter_) return;
  fightableCharacter_->EnableBaseFXs(mode == ChangeBaseFXStatus::Mode::Enabled);
}

void CharacterBaseState::TryTriggerStateTextDialogue() {
  // A dialogue configured on the state takes precedence over the character's text for the state's
  // name.
  if (dialogue3D.isValid()) return;
  const std::string text = character_->GetStateDialogueText(name);
  // The settings are asked only when there is a text to show.
  if (!text.empty() && GameGlobalSettings::Instance->CanTriggerStateTextDialogue(name)) {
    character_->OpenDialogue3DWithText(text, false);
  }
}

void CharacterBaseState::ShowDialogue3D() {
  if (dialogue3D.isValid() && IsFrameJustMatched(dialogue3D.delayFrame)) {
    character_->OpenDiagloue3D(dialogue3D.dialogueID, dialogue3D.options);
  }
}

void CharacterBaseState::SendCharacterCommmands() {
  for (const auto& [command, delayFrame] : characterCommands) {
    if (command.IsValid() && IsFrameJustMatched(delayFrame)) character_->SendCharacterCommand(command);
  }
}

void CharacterBaseState::UpdateGlobalAction() {
  if (!enableGlobalAction) return;
  // The actions receive the previous and the current frame and do their own timing, unlike the
  // commands above, which are tested here.
  startGlobalAction.Execute(*character_, prevAnimFrame_, curAnimFrame_);
  stopGlobalAction.Execute(*character_, prevAnimFrame_, curAnimFrame_);
}

void CharacterBaseState::UpdateGlobalMarkActions() {
  for (GlobalMarkAction& action : globalMarkActions) action.Execute(*character_, prevAnimFrame_, curAnimFrame_);
}

void CharacterBaseState::UpdateCast() {
  // Only the start is timed here; the exit hides the bar, even if the state ended before
  // `startFrame`.
  if (showCastInfo.showCasting && fightableCharacter_ && IsFrameJustMatched(showCastInfo.startFrame)) ShowCastBar(true);
}

void CharacterBaseState::ShowCastBar(bool shown) {
  // The message names the character's object, so that listeners can tell whose bar it concerns.
  // The duration is sent when hiding too.
  Messenger::Broadcast(MessengerEvents::ON_ENABLE_CHAR_INFO_CAST, Ref(&character_->GetObject()), shown,
                       showCastInfo.duration);
}

}  // namespace quillmoor
