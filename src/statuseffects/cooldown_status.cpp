/*
 * Runs a player's skill cooldowns and dodge store, and turns landed hits into skill charges. Init
 * has to come first, since it binds the dodge record to the player, looks up the dodge skills and
 * resets everything. From then on Update moves the clocks, while OnCastSkill sends a cast either
 * to the one dodge record that all dodge skills share or to the skill's own record, made on first
 * use. A skill's cooldown restarts with each cast, but a cast dodge starts the clock only when the
 * store was full.
 */
#include "statuseffects/cooldown_status.hpp"

#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/time.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/base_room.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {
namespace {

using SkillCooldown = CooldownStatus::SkillCooldownData;
using DodgeCooldown = CooldownStatus::DodgeCooldownData;

/// Skill slots 3 and 4 belong to the heroes in hero slots 2 and 3.
constexpr int kFirstAssistSkillSlot = 3;
constexpr int kLastAssistSkillSlot = 4;

// Cuts towards zero, so 2.9 becomes 2 and 0.5 becomes 0. The fallback keeps its fraction.
float WholeSecondsOr(std::optional<float> given, float fallback) { return given ? std::trunc(*given) : fallback; }

}  // namespace

SkillCooldown::SkillCooldownData(const SkillInitiativeData& data)
    : skillID(data.skillID),
      skillLevel(data.level),
      maxCDTime(data.cdTime),
      cdAdjustable(data.cdAdjustable),
      maxHitsValue(static_cast<float>(data.hitsRequirement)),
      hitsRequirement(data.hitsRequirement),
      storeTimes(data.hitsRequirement > 0 ? 1 : 0),
      maxStoreTimes(data.maxStoreTimes),
      spRequirement(data.spRequirement) {}

void SkillCooldown::ResetCDTime(Ref<Player> player, std::optional<float> cooldownTime) {
  cdTime = WholeSecondsOr(cooldownTime, maxCDTime);
  if (cdAdjustable && player) cdTime *= std::max(0.0f, 1.0f - player->cdTimeBonus());
}

// Does not ask whether the skill is castable; that is up to the caller. The test on storeTimes
// keeps skills without charges from going below 0.
void SkillCooldown::OnCast(Ref<Player> player, std::optional<float> cooldownTime) {
  ResetCDTime(player, cooldownTime);
  if (storeTimes > 0) --storeTimes;
}

void SkillCooldown::OnUpdate(Player& player, float deltaTime) {
  // While an assist skill's partner is dead or absent, everything below stands still: the
  // cooldown, the hits needed and the free charge.
  if (!IsAvailable(player)) return;
  const CharacterEnhancement& total = player.enhancement();
  // Bonuses add up to a speed: 0.2 and 0.3 make 1.5, so one second takes 1.5 off.
  if (cdTime > 0.0f) cdTime -= (1.0f + total.skillCDRecEnh + player.skillCDRecBonus()) * deltaTime;
  if (storeTimes < maxStoreTimes) {
    // Always worked out from the base requirement, so enhancements do not pile up from update to
    // update: 20 hits at -0.25 need 15.
    maxHitsValue = std::max(0.0f, 1.0f + total.reqHitsValueEnh) * static_cast<float>(hitsRequirement);
  }
  // Puts a spent charge back at the next update for as long as freeSkill lasts.
  if (player.freeSkill && hitsRequirement > 0) storeTimes = 1;
}

bool SkillCooldown::IsAvailable(Player& player) const {
  const int slot = SkillDataManager::GetEquippedSkillSlotIndex(skillID, player);
  if (slot < kFirstAssistSkillSlot || slot > kLastAssistSkillSlot) return true;
  // Hero slots are one below skill slots here, so skill slot 3 asks for hero 2. Without a current
  // room there is no partner, and the skill is not available.
  const Ref<Player> partner = BaseRoom::current ? BaseRoom::current->GetSelfPlayer(slot - 1) : nullptr;
  return partner && !partner->isDead;
}

// One call may earn several charges. With 10 needed and 7 collected, 15 more make 22: two charges
// and 2 left over, if the store has room. Once the store is full, the rest is dropped.
void SkillCooldown::IncreaseHitValue(int hitsIncValue) {
  if (hitsRequirement <= 0 || storeTimes >= maxStoreTimes) return;
  hitsValue += static_cast<float>(hitsIncValue);
  // Even when enhancements bring the need down to 0 the loop ends, because each round adds a
  // charge and a full store returns.
  while (hitsValue >= maxHitsValue) {
    if (++storeTimes >= maxStoreTimes) {
      hitsValue = 0.0f;
      return;
    }
    hitsValue -= maxHitsValue;
  }
}

void SkillCooldown::SetSkillMaxTimes(int times) {
  if (hitsRequirement > 0) maxStoreTimes = times;
}

void SkillCooldown::ResetSkillMaxTimes() {
  const auto row = SkillDataManager::FindInitiativeRow({skillID, skillLevel});
  if (!row) return;
  storeTimes = std::min(storeTimes, 1);
  maxStoreTimes = row->maxStoreTimes;
}

DodgeCooldown::DodgeCooldownData(Player& owner)
    : maxCDTime(GameGlobalSettings::Instance->playerAIOptions.dodgeChargeCooldown),
      maxStoreTimes(owner.playerData.maxDodgeTimes),
      player(owner) {}

void DodgeCooldown::ResetCDTime(std::optional<float> cooldownTime) { cdTime = WholeSecondsOr(cooldownTime, maxCDTime); }

void DodgeCooldown::ResetMaxStoreTimes() {
  if (!player) return;
  maxStoreTimes = player->playerData.maxDodgeTimes;
  storeTimes = std::min(storeTimes, maxStoreTimes);
}

// The store is tested before it shrinks, so only the first cast from a full store starts the
// clock. From 2 of 2, the second cast leaves the running time alone and loses no progress.
void DodgeCooldown::OnCast(std::optional<float> cooldownTime) {
  if (!IsCastable()) return;
  if (storeTimes >= maxStoreTimes) ResetCDTime(cooldownTime);
  --storeTimes;
}

// Only whole dodges count: 1.8 adds 1. Reaching the maximum also rewinds the clock.
void DodgeCooldown::RecoverTimes(float times) {
  if (storeTimes >= maxStoreTimes) return;
  storeTimes = Math::ToInt(storeTimes + std::trunc(static_cast<double>(times)));
  if (storeTimes >= maxStoreTimes) ResetCDTime();
}

// Gives back at most one dodge per update, and the new wait starts in full, without the overshoot.
void DodgeCooldown::OnUpdate(Player& owner, float deltaTime) {
  if (storeTimes >= maxStoreTimes) return;
  cdTime -= (1.0f + owner.enhancement().dodgeCDRecEnh + owner.dodgeCDRecBonus()) * deltaTime;
  if (cdTime > 0.0f) return;
  ++storeTimes;
  ResetCDTime();
}

void CooldownStatus::Init(Player& player) {
  player_ = player;
  dodgeData_ = DodgeCooldownData(player);

  SkillInitiativeData skill;
  int dodgeType = 0;
  // The dodge type goes up even when a lookup fails, so types 0, 1 and 2 stay matched to their
  // ids. A failed lookup leaves its id as it was.
  for (int* id : {&dodgeID_, &dodgeBackID_, &dodgeFloorID_}) {
    if (SkillDataManager::GetDodgeSkillData(dodgeType++, player, skill)) *id = skill.skillID;
  }
  Reset();
}

void CooldownStatus::Reset() {
  for (SkillCooldownData& skill : skillDatas_) skill.Reset(player_);
  dodgeData_.Reset();
}

void CooldownStatus::Update() {
  if (!player_) return;
  // By index, because the first question about a skill's slot runs script code.
  for (std::size_t i = 0; i < skillDatas_.size(); ++i) skillDatas_[i].OnUpdate(*player_, Time::Delta());
  dodgeData_.OnUpdate(*player_, Time::Delta());
}

// Making a record appends to a deque, which leaves references to earlier records valid but not
// iterators.
SkillCooldown& CooldownStatus::GetSkillCooldownData(const SkillInitiativeData& data) {
  const auto found = std::ranges::find(skillDatas_, data.skillID, &SkillCooldownData::skillID);
  return found != skillDatas_.end() ? *found : SetupSkillCoolDownData(data);
}

void CooldownStatus::OnCastSkill(const SkillInitiativeData& data, std::optional<float> cooldownTime) {
  if (IsDodgeSkill(data.skillID)) {
    dodgeData_.OnCast(cooldownTime);
  } else {
    GetSkillCooldownData(data).OnCast(player_, cooldownTime);
  }
}

// For a dodge this is the wait for the next one to come back, even while others are in store.
// Asking about an unknown skill creates its record.
float CooldownStatus::GetCooldownTime(const SkillInitiativeData& data) {
  return IsDodgeSkill(data.skillID) ? dodgeData_.cdTime : GetSkillCooldownData(data).cdTime;
}

void CooldownStatus::IncreaseHitValue(int hitsIncValue) {
  for (SkillCooldownData& skill : skillDatas_) skill.IncreaseHitValue(hitsIncValue);
}

void CooldownStatus::IncreaseHitValueByBonus(float bonus) {
  for (SkillCooldownData& skill : skillDatas_) skill.IncreaseHitValue(Math::ToInt(skill.maxHitsValue * bonus));
}

void CooldownStatus::SetSkillMaxTimes(int times) {
  for (SkillCooldownData& skill : skillDatas_) skill.SetSkillMaxTimes(times);
}

void CooldownStatus::ResetSkillMaxTimes() {
  for (SkillCooldownData& skill : skillDatas_) skill.ResetSkillMaxTimes();
}

}  // namespace quillmoor
