/*
 * Chooses at most one transition per evaluation from the battle keys, in the order dodge, skill,
 * attack, run, and then pays for it and switches state. The `Try` methods fill `changeToSkill_` as
 * they test, so its content counts only once `Evaluate` has returned true. `Init` sets the armed
 * flags of the frame scopes at entry, and `ChangeToTransitionState` repeats the cost check before
 * it charges anything.
 */
#include "statemachine/fighting/skill_trigger.hpp"

#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/vocabulary/skill_slots.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/reactions/hit_base_state.hpp"
#include "statuseffects/cooldown_status.hpp"

namespace quillmoor {
namespace {

using FrameScope = SkillTrigger::FrameScope;

bool IsKeyDown(BattleKeyType key) { return InputManager::Instance().IsBattleKeyDown(key); }

/// The lowest slot whose key is down.
std::optional<int> PressedSkillSlot() {
  const std::vector<BattleKeyType>& keys = SkillDataManager::SKILL_KEYS;
  // Bounded by the key list too, so an equip slot without a key is not looked up.
  for (int slot = 0; slot < SkillDataManager::SKILL_EQUIP_SLOT_COUNT && slot < std::ssize(keys); ++slot) {
    if (IsKeyDown(keys[slot])) return slot;
  }
  return std::nullopt;
}

DodgeType CalcDodgeType() { return IsKeyDown(BattleKeyType::Move) ? DodgeType::Normal : DodgeType::Back; }

bool CheckFrames(std::span<const FrameScope> frames, int curFrame) {
  return frames.empty() || std::ranges::any_of(frames, [&](const FrameScope& scope) {
           return scope.triggered && scope.Contains(curFrame);
         });
}

void ResetFrames(std::span<FrameScope> frames, bool triggered) {
  for (FrameScope& scope : frames) scope.triggered = triggered;
}

/// With a negative offset, a press shortly before a window is honoured when the window opens.
void TriggerAttackFrames(std::span<FrameScope> frames, int curFrame) {
  // With an offset of -5 and a scope that starts at 20, a key down at frame 15 arms it, and
  // `CheckFrames` lets the attack through from frame 20; at frame 14 the scope is left unarmed.
  // Each scope is assigned afresh on every call.
  const int offset = GameGlobalSettings::Instance->playerOptions.attackTriggerFrameOffset;
  for (FrameScope& scope : frames) scope.triggered = curFrame >= scope.min + offset;
}

/// Running passes for a skill that costs nothing.
const SkillInitiativeData& RunData() {
  // Built on first use and never freed, so the reference stays good until the program ends.
  static const auto& runData = *[] {
    auto* data = new SkillInitiativeData;
    data->skillID = -1;
    data->stateName = GameConsts::StateNames::Run;
    return data;
  }();
  return runData;
}

}  // namespace

ENGINE_RECORD(SkillTrigger::FrameScope) {
  type.Field("min", &SkillTrigger::FrameScope::min).Field("max", &SkillTrigger::FrameScope::max);
}

ENGINE_RECORD(SkillTrigger::SkillTransform) {
  type.Field("fromSkillID", &SkillTrigger::SkillTransform::fromSkillID)
      .Field("toSkillID", &SkillTrigger::SkillTransform::toSkillID);
}

ENGINE_TYPE(SkillTrigger, PlayerBaseTrigger) {
  type.Field("dodgeFrames", &SkillTrigger::dodgeFrames)
      .Field("runFrames", &SkillTrigger::runFrames)
      .Field("attackFrames", &SkillTrigger::attackFrames)
      .Field("skillFrames", &SkillTrigger::skillFrames)
      .Field("furySkillFrames", &SkillTrigger::furySkillFrames)
      .Field("assitSkillFrames", &SkillTrigger::assitSkillFrames)
      .Field("dodgeFloorOnly", &SkillTrigger::dodgeFloorOnly)
      .Field("attackState", &SkillTrigger::attackState)
      .Field("limitedSkillMask", &SkillTrigger::limitedSkillMask)
      .Field("transitionMask", &SkillTrigger::transitionMask)
      .Field("skillTransfroms", &SkillTrigger::skillTransfroms);
}

void SkillTrigger::Init(AIBehaviors& fsm) {
  PlayerBaseTrigger::Init(fsm);
  if (player_ && player_->IsValidPlayer() &&
      !SkillDataManager::GetAttackSkillData(static_cast<int>(attackState), player_, attackSkillData_)) {
    return;
  }
  for (FrameScopes* frames : {&dodgeFrames, &runFrames, &skillFrames, &furySkillFrames, &assitSkillFrames})
    ResetFrames(*frames, true);
  // The flags outlive one run of the state, so they are set again at entry: attack scopes must
  // start unarmed, or a press from an earlier run would count as a new one.
  ResetFrames(attackFrames, false);
}

bool SkillTrigger::Evaluate(AIBehaviors& fsm) {
  if (!PlayerBaseTrigger::Evaluate(fsm) || !RoomStatic::IsInBattleRoom()) return false;
  if (!player_->IsValidPlayer() || !player_->isSelf() || player_->locked()) return false;
  return TryGetChangeToSkill(fsm) && CheckSkillRequirement(changeToSkill_);
}

bool SkillTrigger::TryGetChangeToSkill(const AIBehaviors& fsm) {
  // A dodge or skill key that is down decides, even when nothing comes of it.
  const int frame = GetCurrentAnmFrame(fsm);
  if (CheckTransitionMask(TransitionMask::Dodge) && CheckFrames(dodgeFrames, frame) && IsKeyDown(BattleKeyType::Dodge))
    return TryDodge();
  if (const auto slot = PressedSkillSlot(); slot && CheckTransitionMask(TransitionMask::Skill))
    return TrySkill(*slot, frame);
  // Running comes last because a held Move key would otherwise win over an attack pressed with it.
  return TryAttack(frame) || TryRun(frame);
}

bool SkillTrigger::TryDodge() {
  if (dodgeFloorOnly && !IsAbleToDodgeFloor()) return false;
  return SkillDataManager::GetDodgeSkillData(static_cast<int>(CalcDodgeType()), player_, changeToSkill_) &&
         player_->cooldown->GetDodgeCooldownData().IsCastable();
}

bool SkillTrigger::TrySkill(int slot, int curFrame) {
  if (!SkillDataManager::GetEquippedSkillData(slot, player_, changeToSkill_) || !TransfromSkill(changeToSkill_))
    return false;
  // `forceCast` waives only the frame window; SP, fury, cooldown and `limitedSkillMask` still
  // decide. The record was already swapped by `TransfromSkill`, so flag and costs are those of the
  // replacing skill.
  return (changeToSkill_.forceCast || CheckFrames(GetSkillFrames(slot), curFrame)) && IsSkillCastable(changeToSkill_);
}

bool SkillTrigger::TryAttack(int curFrame) {
  if (!CheckTransitionMask(TransitionMask::Attack)) return false;
  if (IsKeyDown(BattleKeyType::Attack)) TriggerAttackFrames(attackFrames, curFrame);
  // Under AI control the attack is not taken from here, even with an empty `attackFrames`, which
  // would otherwise pass on every frame.
  if (player_->aiEnabled() || !CheckFrames(attackFrames, curFrame)) return false;
  changeToSkill_.CopyFrom(attackSkillData_);
  return true;
}

bool SkillTrigger::TryRun(int curFrame) {
  if (!CheckTransitionMask(TransitionMask::Run) || !CheckFrames(runFrames, curFrame) || !IsKeyDown(BattleKeyType::Move))
    return false;
  changeToSkill_.CopyFrom(RunData());
  return true;
}

void SkillTrigger::ChangeToTransitionState(AIBehaviors& fsm, const SkillInitiativeData& data) {
  if (!CheckSkillRequirement(data)) return;
  // The state is looked up before anything is charged, so a missing one costs the player nothing.
  const Ref<BaseState> state = fsm.GetStateByName(data.stateName);
  if (!state) return Log::Error("Cannot find skill state [{0}] for [{1}]", data.stateName, fsm.GetName());

  if (!player_->ContainsStatus(CharacterStatusMask::IgnoreSPConsumption)) {
    player_->ChangeSP(-player_->CalcActualSPCost(data), ChangeStatus::RecSPCommon);
  }
  // The status waives SP alone; fury is charged in full either way.
  player_->ChangeFuryValue(static_cast<float>(-data.furyRequirement));
  player_->OnCastSkill(data, /*castManually=*/true);
  fsm.ChangeActiveState(state);
}

bool SkillTrigger::CheckSkillRequirement(const SkillInitiativeData& data) const {
  const bool hasSP = player_->curSP() >= player_->CalcActualSPCost(data) ||
                     player_->ContainsStatus(CharacterStatusMask::IgnoreSPConsumption);
  return hasSP && player_->furyValue() >= static_cast<float>(data.furyRequirement) && CheckSkillCooldown(data);
}

bool SkillTrigger::CheckSkillCooldown(const SkillInitiativeData& data) const {
  return player_->cooldown->GetSkillCooldownData(data).IsCastable();
}

bool SkillTrigger::IsSkillCastable(const SkillInitiativeData& data) const {
  return CheckSkillRequirement(data) && CheckSkillMask(data.skillMask);
}

// A skill without an entry passes untouched. With an entry from 12 to 34, a skill 12 at level 3
// becomes skill 34 at level 3; the first match wins and the result is not looked up again, so
// entries do not chain.
bool SkillTrigger::TransfromSkill(SkillInitiativeData& skill) const {
  const auto transform = std::ranges::find(skillTransfroms, skill.skillID, &SkillTransform::fromSkillID);
  return transform == skillTransfroms.end() ||
         SkillDataManager::GetSkillInitiativeData(transform->toSkillID, skill.level, player_, skill);
}

bool SkillTrigger::CheckTransitionMask(TransitionMask mask) const { return HasAny(transitionMask, mask); }

// A limit of 1 lets a mask of 3 pass, as they share bit 1, and stops a mask of 2 or 0; an empty
// limit passes everything.
bool SkillTrigger::CheckSkillMask(int mask) const {
  return limitedSkillMask == SkillMask{} || HasAny(limitedSkillMask, static_cast<SkillMask>(mask));
}

// Both assist slots share one list, and any slot not named here falls back to `skillFrames`.
const SkillTrigger::FrameScopes& SkillTrigger::GetSkillFrames(int skillIdx) const {
  switch (skillIdx) {
    case SkillIndex::FurySkill: return furySkillFrames;
    case SkillIndex::AssistSkill1:
    case SkillIndex::AssistSkill2: return assitSkillFrames;
    default: return skillFrames;
  }
}

bool SkillTrigger::IsAbleToDodgeFloor() const {
  const auto reaction = player_->GetCurrentState<HitBaseState>();
  return reaction && reaction->IsAbleToDodgeFloor();
}

}  // namespace quillmoor
