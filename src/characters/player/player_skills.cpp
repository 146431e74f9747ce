// What a hero does with its skills: casts and cooldowns, the gains of a hit, and what the tables say about a state.
#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/skill_hits.hpp"
#include "characters/player/found_skill.hpp"
#include "characters/player/player.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "statuseffects/status_controller.hpp"
#include "ui/controls/assist_buttons.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor {
namespace {

// The tester comes last, so a request without a positive id or amount is turned away before its id
// is put to the tester. The three gains below share this check, each with a tester of its own.
bool IsNewGain(PlayerRequestTester& tester, int requestID, float amount) {
  return requestID > 0 && amount > 0.0f && tester.CanIncreaseReqValue(requestID);
}

}  // namespace

// Invalid data ends the cast before the cooldown or any listener hears of it, but the manual flag
// has already been set by then. The slot is looked up once and handed to the broadcast, the
// callback and the sender alike.
void Player::OnCastSkill(const SkillInitiativeData& data, bool castManually) {
  isCastingSkillManually = castManually;
  if (!data.IsValid()) return;

  // The cooldown takes the cast in first, so whatever the broadcast and onCastSkill set off runs
  // after it.
  cooldown->OnCastSkill(data);
  const int slot = SkillDataManager::GetEquippedSkillSlotIndex(data.skillID, this);
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_CAST_SKILL, data.skillID, data.level, slot);
  onCastSkill(slot);
  SendCastSkill(slot);
  // Assist slots 3 and 4 become 2 and 3, the hero slots in which the assist heroes wait.
  if (SkillDataManager::IsAssistSlot(slot)) AssistButtons::OnCastAssistSkill(slot - 1);
}

// Works by telling the cooldown status that the skill was cast, without the broadcast or the
// sending that a real cast brings. An empty cooldownTime is passed on as it is, and a slot without
// a skill is left alone.
void Player::ResetSkillCooldown(int skillSlotIndex, std::optional<float> cooldownTime) {
  if (const auto skill = FoundSkill::InSlot(skillSlotIndex, this)) cooldown->OnCastSkill(*skill, cooldownTime);
}

// An empty result means that the slot holds no skill, which a caller can tell apart from a
// cooldown time of zero.
std::optional<float> Player::GetSkillCooldown(int skillSlotIndex) {
  const auto skill = FoundSkill::InSlot(skillSlotIndex, this);
  return skill ? std::optional(cooldown->GetCooldownTime(*skill)) : std::nullopt;
}

void Player::ResetAssistSkills() {
  for (const int slot : SkillDataManager::kAssistSkillSlots) {
    if (const auto skill = FoundSkill::InSlot(slot, this)) cooldown->ClearSkillCDTime(*skill);
  }
}

// Covers each slot from 0 up to SKILL_EQUIP_SLOT_COUNT, the assist slots included, and skips those
// without a skill. Other players' heroes get nothing set up here.
void Player::SetupCoolDownData() {
  if (!isSelf()) return;
  for (int slot = 0; slot < SkillDataManager::SKILL_EQUIP_SLOT_COUNT; ++slot) {
    if (const auto skill = FoundSkill::InSlot(slot, this)) cooldown->SetupSkillCoolDownData(*skill);
  }
}

void Player::RecoverDodge(float recoverTimes) { cooldown->RecoverDodge(recoverTimes); }

void Player::IncreaseFuryValue(int furyIncReqID, float furyIncValue) {
  // The raw amount is tested and only then enhanced: a gain of 10 with furyEnh at 0.5 changes the
  // fury by 15.
  if (IsNewGain(furyTester_, furyIncReqID, furyIncValue))
    ChangeFuryValue((1.0f + enhancement().furyEnh) * furyIncValue);
}

void Player::IncreaseSPValue(int spIncReqID, float spValue) {
  if (IsNewGain(spTester_, spIncReqID, spValue)) ChangeSP(spValue, ChangeStatus::RecSPCommon);
}

void Player::IncreaseHitsValue(int hitsIncReqID, float hitsIncValue) {
  if (IsNewGain(hitsTester_, hitsIncReqID, hitsIncValue)) IncreaseHitsValueSimple(hitsIncValue, false);
}

// Only the bonus path keeps fractions; an ordinary gain is turned into a whole number before the
// cooldown status gets it.
void Player::IncreaseHitsValueSimple(float hitsValue, bool isBonus) {
  isBonus ? cooldown->IncreaseHitValueByBonus(hitsValue) : cooldown->IncreaseHitValue(Math::ToInt(hitsValue));
}

// Both the skill of the state and its basic row are needed. If either is missing, the base class
// answers and this method has written nothing to detail.
bool Player::TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) {
  const auto skill = FoundSkill::OfState(stateName, this);
  const auto basic = skill ? SkillDataManager::GetSkillBasicData(skill->skillID) : nullptr;
  if (!basic) return FightableCharacter::TryGetSkillDetailByStateName(stateName, attackIndex, detail);

  // FillDetail goes first, so the assignments below have the last word on the fields they name.
  SkillHits::FillDetail(*skill, attackIndex, *this, detail);
  detail.attackType = basic->attackType;
  detail.attackSkillType = basic->attackSkillType;
  detail.critRatio = skill->critRatio;
  detail.spRecOnTarDead = skill->spRecOnTarDead;
  detail.furyIncreasement = skill->furyIncreasement;
  detail.hitsIncreasement = skill->hitsIncreasement;
  detail.spIncreasement = skill->spIncreasement;
  return true;
}

// An empty string means that no state has to come before this one, which is the answer for a hero
// that is not a monster player.
std::string Player::GetPremiseStateName(std::string_view stateName) {
  const auto basic = playerData.isMonster ? SkillDataManager::GetSkillBasicData(stateName, this) : nullptr;
  return basic ? basic->premiseStateName : std::string();
}

// The base class decides first, and its verdict stands. Only without one is a premise state looked
// for, and returning it sends the hero there instead of to newState.
AIBehaviors::StateChangeVerdict Player::ChangeStateHandler(Ref<BaseState> curState, Ref<BaseState> newState) {
  if (const auto verdict = FightableCharacter::ChangeStateHandler(curState, newState)) return verdict;
  const Ref<BaseState> premise = FindPremiseState(curState, newState);
  if (!premise) return std::nullopt;
  // The verdict carries the premise state alone, so the state first asked for is kept by name in
  // the shared data.
  sharedData.SetStringValue(kPremiseTargetKey, newState->name);
  return premise;
}

/// A monster player winds up for some of its skills, so that they can be seen coming.
Ref<BaseState> Player::FindPremiseState(Ref<BaseState> curState, Ref<BaseState> newState) {
  if (!playerData.isMonster) return nullptr;
  const auto from = Cast<CharacterBaseState>(curState), to = Cast<CharacterBaseState>(newState);
  // Without the isPremiseState test, the step from a wind-up to its skill would be answered with
  // the same wind-up again, and the skill would never start.
  if (!from || from->isPremiseState || !to) return nullptr;
  const std::string& premiseName = to->GetPremiseStateName(this);
  return premiseName.empty() ? nullptr : GetStateByName(premiseName);
}

// Forbids a skill only to monster players, and only in the stages its record lists. A skill that
// cannot be found counts as not forbidden.
bool Player::IsForbidenSkill(int skillID, int skillLevel) {
  if (!playerData.isMonster) return false;
  const auto skill = FoundSkill::WithID(skillID, skillLevel, this);
  return skill && CommonExtern::ContainsElement(skill->forbiddenStages, RoomStatic::status().stageID);
}

bool Player::HasAssistChainTarget(int skillID, int skillLevel) {
  const auto skill = FoundSkill::WithID(skillID, skillLevel, this);
  if (!skill) return false;

  // An assist hero waits out of sight; what counts is who is near the one that is fighting.
  ScratchList<Ref<FightableCharacter>> opponents;
  // The search starts from the user's own player, not from this hero, and reaches as far as
  // assistChainDetectRadius.
  FactionManager::GetOpponents(RoomStatic::GetSelfPlayer(), opponents, true,
                               GameGlobalSettings::Instance->battleFormulaOptions.assistChainDetectRadius);
  // One opponent with one of the skill's chain statuses is enough. Opponents without a status
  // controller are passed over, and an empty list gives false.
  return std::ranges::any_of(opponents, [&skill](const Ref<FightableCharacter>& opponent) {
    return opponent->statusController && opponent->statusController->ContainsAnyStatus(skill->chainBuffNames);
  });
}

// One of the skill's texts is picked by Sample, so the same state can speak differently each time.
// Outside a battle room, or for a state without texts, the base class answers.
std::string Player::GetStateDialogueText(std::string_view stateName) {
  if (IsValidPlayer() && RoomStatic::IsInBattleRoom()) {
    const auto basic = SkillDataManager::GetSkillBasicData(stateName, this);
    if (basic && !basic->dialogueTexts.empty()) return CommonExtern::Sample(basic->dialogueTexts);
  }
  return FightableCharacter::GetStateDialogueText(stateName);
}

// In a battle room a state without a skill gives an empty span and does not fall back on the base
// class, unlike the dialogue text above.
std::span<const AudioInfo> Player::GetExtraAudioInfos() {
  if (!RoomStatic::IsInBattleRoom()) return FightableCharacter::GetExtraAudioInfos();
  const auto basic = SkillDataManager::GetSkillBasicData(GetCurrentStateName(), this);
  return basic ? basic->extraAudioInfos : std::span<const AudioInfo>();
}

// The shade depends on isSelf alone, while the portrait also needs enableSkillShowFury.
// OnStopSkillShow ends the two under the same conditions.
void Player::OnStartSkillShow(float shadeDuration, float portraitDelay) {
  if (!isSelf()) return;
  GameMainCamera::Instance().StartShade(shadeDuration);
  if (UIGlobalSettings::Options().enableSkillShowFury) {
    Messenger::Broadcast(MessengerEvents::ON_SKILL_SHOW_PORTRAIT_START, portraitDelay, playerData.luaData);
  }
}

void Player::OnStopSkillShow() {
  if (!isSelf()) return;
  GameMainCamera::Instance().StopShade();
  if (UIGlobalSettings::Options().enableSkillShowFury)
    Messenger::Broadcast(MessengerEvents::ON_SKILL_SHOW_PORTRAIT_STOP);
}

// Listeners get the skill's id, not the state name, so a state that performs no skill shows no
// portrait.
void Player::OnStartAssistSkillShow(std::string_view skillName, float portraitDelay) {
  if (!UIGlobalSettings::Options().enableSkillShowAssist || !isSelf()) return;
  if (const auto skill = FoundSkill::OfState(skillName, this)) {
    Messenger::Broadcast(MessengerEvents::ON_ASSIST_SKILL_SHOW_PORTRAIT_START, portraitDelay, skill->skillID);
  }
}

void Player::OnStopAssistSkillShow() {
  if (UIGlobalSettings::Options().enableSkillShowAssist && isSelf()) {
    Messenger::Broadcast(MessengerEvents::ON_ASSIST_SKILL_SHOW_PORTRAIT_STOP);
  }
}

void Player::OnAssistChainTriggered(int assistChainID) {
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_ASSIST_CHAIN_TRIGGERED, assistChainID);
}

}  // namespace quillmoor
