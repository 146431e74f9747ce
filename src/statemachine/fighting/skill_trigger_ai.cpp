/*
 * Plays a hero without keys. At entry it picks the strategy for the hero's level and draws one
 * intent from it, attack, skill, dodge or nothing, which stays fixed while each evaluation tests
 * whether it can be carried out now. Windows, masks, cost checks and the cast itself come from the
 * `SkillTrigger` in the same state, without which it stays idle. `changeToSkill_` is the scratch
 * record of the tests and, once `Evaluate` returns true, holds the skill that
 * `ChangeToTransitionState` passes on.
 */
#include "statemachine/fighting/skill_trigger_ai.hpp"

#include <limits>

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/vocabulary/skill_slots.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "ui/controls/battle_buttons.hpp"

namespace quillmoor {
namespace {

using TransitionMask = SkillTrigger::TransitionMask;

/// The AI presses no keys, so it does not ask whether a scope is armed.
bool CheckFrames(std::span<const SkillTrigger::FrameScope> frames, int curFrame) {
  return frames.empty() || std::ranges::any_of(frames, [&](const auto& scope) { return scope.Contains(curFrame); });
}

DodgeType CalcDodgeType() {
  const bool back = MathHelper::TestRatio(GameGlobalSettings::Instance->playerAIOptions.dodgeBackProbability);
  return back ? DodgeType::Back : DodgeType::Normal;
}

}  // namespace

ENGINE_RECORD(SkillTriggerAI::StrategyArgs) {
  type.Field("dodgeProbability", &SkillTriggerAI::StrategyArgs::dodgeProbability)
      .Field("attackProbability", &SkillTriggerAI::StrategyArgs::attackProbability)
      .Field("skillProbability", &SkillTriggerAI::StrategyArgs::skillProbability)
      .Field("attackByDefault", &SkillTriggerAI::StrategyArgs::attackByDefault)
      .Field("dodgeDistance", &SkillTriggerAI::StrategyArgs::dodgeDistance)
      .Field("skillMinSPRatio", &SkillTriggerAI::StrategyArgs::skillMinSPRatio)
      .Field("skillMinSPRatioRange", &SkillTriggerAI::StrategyArgs::skillMinSPRatioRange);
}

ENGINE_RECORD(SkillTriggerAI::StrategyByLevel) {
  type.Field("strategyLevel", &SkillTriggerAI::StrategyByLevel::strategyLevel)
      .Field("args", &SkillTriggerAI::StrategyByLevel::args);
}

ENGINE_TYPE(SkillTriggerAI, PlayerBaseTrigger) { type.Field("strategies", &SkillTriggerAI::strategies); }

void SkillTriggerAI::SkillWeightsInfo::Reset() {
  skillAIDatas.clear();
  maxSkillPriority = -1;
  totalWeight = 0.0f;
}

// Only the highest priority seen stays in the draw. After a row of priority 1, one of priority 2
// clears the list, and later rows of priority 1 are dropped. A row without weight is not listed,
// yet its priority still shuts out lower ones.
void SkillTriggerAI::SkillWeightsInfo::Offer(std::shared_ptr<const SkillAIData> row, int slot) {
  if (row->priority > maxSkillPriority) {
    Reset();
    maxSkillPriority = row->priority;
  }
  if (row->priority < maxSkillPriority || row->weight <= 0.0f) return;
  totalWeight += row->weight;
  skillAIDatas.push_back({std::move(row), slot});
}

auto SkillTriggerAI::SkillWeightsInfo::Draw() const -> const Candidate* {
  if (skillAIDatas.empty()) return nullptr;
  // Weights 2 and 3 total 5: a ratio of 0.3 marks 1.5 and picks the first, while 0.4 marks 2 and
  // picks the second, since the comparison is strict. The pointer leads into `skillAIDatas` and
  // goes stale at the next `Reset` or `Offer`.
  const float mark = MathHelper::RandomRatio(1.0f) * totalWeight;
  float sum = 0.0f;
  for (const Candidate& candidate : skillAIDatas) {
    sum += candidate.row->weight;
    if (mark < sum) return &candidate;
  }
  return nullptr;
}

void SkillTriggerAI::Init(AIBehaviors& fsm) {
  PlayerBaseTrigger::Init(fsm);
  if (!IsValidPlayer()) return;
  if (!sklTrigger_) sklTrigger_ = FindSkillTrigger(fsm);
  if (!sklTrigger_) {
    return Log::Error("SkillTrigger is needed for SkillTriggerAI to work correctly in state: {0}",
                      player_->GetCurrentStateName());
  }
  nextStrategy_ = GetNextStrategy();
  if (!nextStrategy_) return;
  nextAction_ = CalcNextAction();
  ResetRequiredSPRation();
}

bool SkillTriggerAI::IsValidPlayer() const { return player_ && player_->aiEnabled() && !player_->locked(); }

Ref<SkillTrigger> SkillTriggerAI::FindSkillTrigger(const AIBehaviors& fsm) {
  // The search goes through the current state, so the state that holds both triggers must already
  // be the current one.
  if (!fsm.currentState()) return nullptr;
  for (const Ref<BaseTrigger>& trigger : fsm.currentState()->triggers) {
    if (const auto sibling = Cast<SkillTrigger>(trigger)) return sibling;
  }
  return nullptr;
}

std::optional<SkillTriggerAI::StrategyArgs> SkillTriggerAI::GetNextStrategy() const {
  const StrategyByLevel* choice = nullptr;
  for (const std::optional<StrategyByLevel>& entry : strategies) {
    if (!entry) continue;
    // The first entry is taken whatever its level, as the fallback for a hero below them all, so
    // the lowest level belongs first. With levels 1, 3 and 5, a hero of level 4 goes from 1 to 3
    // and refuses 5.
    if (!choice || (entry->strategyLevel > choice->strategyLevel && entry->strategyLevel <= player_->strategyLevel))
      choice = &*entry;
  }
  return choice ? std::optional(choice->args) : std::nullopt;
}

SkillTriggerAI::ActionType SkillTriggerAI::CalcNextAction() const {
  const auto share = [&](TransitionMask kind, float probability) {
    return sklTrigger_->CheckTransitionMask(kind) ? probability : 0.0f;
  };
  const float attack = share(TransitionMask::Attack, nextStrategy_->attackProbability);
  const float skill = share(TransitionMask::Skill, nextStrategy_->skillProbability);
  const float dodge = share(TransitionMask::Dodge, nextStrategy_->dodgeProbability);

  // With shares of 0.5, 0.3 and 0.1, a draw of 0.6 means a skill and 0.95 means nothing. If skills
  // are masked out, their share is not spread over the others: 0.55 is then a dodge, and anything
  // from about 0.6 up means nothing.
  const float draw = MathHelper::RandomRatio(1.0f);
  if (draw < attack) return ActionType::Attack;
  if (draw < attack + skill) return ActionType::Skill;
  if (draw < attack + skill + dodge) return ActionType::Dodge;
  return ActionType::None;
}

void SkillTriggerAI::ResetRequiredSPRation() {
  const float spread = nextStrategy_->skillMinSPRatioRange;
  // A ratio of 0.4 with a range of 0.1 and 200 maximum SP puts the reserve between 60 and 100.
  requiredSP_ = (nextStrategy_->skillMinSPRatio + Random::Range(-spread, spread)) * player_->maxSP();
}

bool SkillTriggerAI::Evaluate(AIBehaviors& fsm) {
  if (!PlayerBaseTrigger::Evaluate(fsm) || !RoomStatic::IsInBattleRoom()) return false;
  if (!IsValidPlayer() || !sklTrigger_ || !nextStrategy_) return false;

  const int frame = GetCurrentAnmFrame(fsm);
  const bool inAttackWindow = CheckFrames(sklTrigger_->attackFrames, frame);
  switch (nextAction_) {
    case ActionType::None: return false;
    // An attack intent ends here. A skill or dodge that fails goes on to the default attack, which
    // has to ask for the mask itself: only an attack intent had it checked in the draw.
    case ActionType::Attack: return inAttackWindow && TryAttack();
    case ActionType::Skill:
      if (TrySkill()) return true;
      break;
    case ActionType::Dodge:
      if (CheckFrames(sklTrigger_->dodgeFrames, frame) && TryDodge()) return true;
      break;
  }
  return nextStrategy_->attackByDefault && sklTrigger_->CheckTransitionMask(TransitionMask::Attack) && inAttackWindow &&
         TryAttack();
}

void SkillTriggerAI::ChangeToTransitionState(AIBehaviors& fsm) {
  if (sklTrigger_) sklTrigger_->ChangeToTransitionState(fsm, changeToSkill_);
}

bool SkillTriggerAI::CheckSkillFrames(int skillIdx, int curFrame) const {
  return sklTrigger_ && CheckFrames(sklTrigger_->GetSkillFrames(skillIdx), curFrame);
}

bool SkillTriggerAI::TryAttack() {
  const SkillInitiativeData& attack = sklTrigger_->attackSkillData();
  const auto row = attack.IsValid() ? SkillDataManager::GetSkillAIData(attack.stateName, player_) : nullptr;
  const auto band = row ? GetSkillDistanceInfo(*row) : std::nullopt;
  if (!band || !FactionManager::FindOpponent(*player_, band->max, CharacterFindMode::Closest)) return false;
  changeToSkill_.CopyFrom(attack);
  return true;
}

std::optional<SkillAIData::DistanceInfo> SkillTriggerAI::GetSkillDistanceInfo(const SkillAIData& row) const {
  const auto& bands = row.distanceByStrategyLevels;
  if (bands.empty()) return std::nullopt;
  // With three bands, level 7 uses the last and a negative level the first. The empty list is
  // turned away above because it would give `clamp` an upper bound of -1.
  return bands[std::clamp(player_->strategyLevel, 0, static_cast<int>(bands.size()) - 1)];
}

bool SkillTriggerAI::TrySkill() {
  // This reserve is a separate bar from the skill's own cost, which `IsSkillCastable` checks per
  // slot.
  if (!IsSPEnough(requiredSP_)) return false;
  skillWeightsInfo_.Reset();
  const int slotCount = SkillDataManager::GetEquippedSkillCount(player_);
  for (int slot = 0; slot < slotCount; ++slot) TestSkillCastableAndCalcWeight(slot);
  const SkillWeightsInfo::Candidate* drawn = skillWeightsInfo_.Draw();
  if (!drawn) return false;

  // A skill that stands in for another has no slot of its own; it is then cast as it was tested.
  const int ownSlot = SkillDataManager::GetEquippedSkillSlotIndex(drawn->row->skillID, player_);
  // The loop used `changeToSkill_` as scratch and left the last slot tested in it, so it is filled
  // anew for the drawn skill.
  if (!SkillDataManager::GetEquippedSkillData(ownSlot, player_, changeToSkill_)) {
    SkillDataManager::GetEquippedSkillData(drawn->slot, player_, changeToSkill_);
    sklTrigger_->TransfromSkill(changeToSkill_);
  }
  return true;
}

bool SkillTriggerAI::IsSPEnough(float value) const {
  return player_->ContainsStatus(CharacterStatusMask::IgnoreSPConsumption) || value <= player_->curSP();
}

void SkillTriggerAI::TestSkillCastableAndCalcWeight(int skillIndex) {
  SkillInitiativeData& skill = changeToSkill_;
  if (!IsButtonReady(skillIndex) || !SkillDataManager::GetEquippedSkillData(skillIndex, player_, skill)) return;
  // The ban is asked about the equipped skill, before the swap; cost, mask and the AI row below
  // belong to the skill that replaces it.
  if (player_->IsForbidenSkill(skill.skillID, skill.level)) return;
  if (!sklTrigger_->TransfromSkill(skill) || !sklTrigger_->IsSkillCastable(skill)) return;
  const auto row = SkillDataManager::GetSkillAIData(skill.skillID);
  if (row && IsWorthCasting(*row)) skillWeightsInfo_.Offer(row, skillIndex);
}

/// The user's own hero casts only what the user could.
bool SkillTriggerAI::IsButtonReady(int skillIndex) const {
  if (!player_->isSelf() || !BattleButtons::HasInstance()) return true;
  return BattleButtons::IsSkillCastable(SkillDataManager::SKILL_KEYS.at(skillIndex));
}

bool SkillTriggerAI::IsWorthCasting(const SkillAIData& row) const {
  // The search has no range limit, so once an opponent is found, even a skill that needs no target
  // is refused when the nearest one is outside its band.
  const auto opponent =
      FactionManager::FindOpponent(*player_, std::numeric_limits<float>::max(), CharacterFindMode::Closest);
  if (opponent) {
    const auto band = GetSkillDistanceInfo(row);
    const float distance = Distance(player_->GetTransform().GetPosition(), opponent->GetTransform().GetPosition());
    if (!band || distance < band->min || distance > band->max) return false;
  } else if (row.needTarget) {
    return false;
  }
  const auto carries = [&](const std::string& buff) { return player_->ContainsStatusEffect(buff); };
  // One listed buff is enough to refuse. The HP test is strict: with `hpLessThan` at 0.5, a hero
  // at exactly 0.5 does not cast.
  return std::ranges::none_of(row.noBuffs, carries) && (!row.checkHP || player_->GetHpRatio() < row.hpLessThan);
}

bool SkillTriggerAI::TryDodge() {
  if (player_->isCastingSkillManually || !player_->cooldown->GetDodgeCooldownData().IsCastable()) return false;
  const auto canDodge = [&](DodgeType type) {
    return SkillDataManager::GetDodgeSkillData(static_cast<int>(type), player_, changeToSkill_) &&
           sklTrigger_->CheckSkillRequirement(changeToSkill_);
  };
  if (sklTrigger_->dodgeFloorOnly) return sklTrigger_->IsAbleToDodgeFloor() && canDodge(DodgeType::Floor);

  const Ref<FightableCharacter> target = player_->targetToDodge();
  if (!target || target->isDead || !target->GetCurrentState<AttackStateEx>() || !canDodge(CalcDodgeType()))
    return false;
  const auto hero = Cast<Player>(target);
  return hero ? TryDodgePlayer(*hero) : TryDodgeNormal(*target);
}

bool SkillTriggerAI::TryDodgePlayer(Player& target) const {
  const auto row = SkillDataManager::GetSkillAIData(target.GetCurrentStateName(), target);
  const auto band = row ? GetSkillDistanceInfo(*row) : std::nullopt;
  return band && IsThreatenedBy(target, band->max, row->shapType);
}

// No row is looked up for a target that is not a player: the strategy sets the reach, and the blow
// counts as frontal.
bool SkillTriggerAI::TryDodgeNormal(const FightableCharacter& target) const {
  return IsThreatenedBy(target, nextStrategy_->dodgeDistance, SkillShapType::Front);
}

bool SkillTriggerAI::IsThreatenedBy(const FightableCharacter& target, float reach, SkillShapType shape) const {
  // The offset runs from attacker to hero, so a dot product of 0 or more means the front half. For
  // an attacker facing (0, 0, 1), a hero at (3, 0, 0) from it is threatened, one at (0, 0, -2) is
  // not, unless the shape is `Range`.
  const Vector3 offset = player_->GetTransform().GetPosition() - target.GetTransform().GetPosition();
  if (offset.Magnitude() > reach) return false;
  return shape == SkillShapType::Range || Dot(target.GetTransform().Forward(), offset.Normalized()) >= 0.0f;
}

}  // namespace quillmoor
