/*
 * Turns a state name, slot, attack index or dodge type into a skill id and level by asking script
 * functions, and fills a record from the matching table row. Remembered and RememberedCount keep
 * the answers in one SkillCache for each player id and find that cache anew after a script has
 * run. The lookups that fill a record all end in the GetSkillInitiativeData that takes an id and
 * level, which corrects the copied row for monster players and skill modes. Kept answers do not
 * follow later changes in the scripts' data, so the cache has to be dropped when a player's skills
 * change.
 */
#include "characters/player/skill_lookups.hpp"

#include <map>
#include <unordered_map>

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/data_access.hpp"
#include "framework/lua_function_helper.hpp"

namespace quillmoor::SkillDataManager {
namespace {

// std::less<> lets a map with string keys be searched by a string_view without building a string
// for it.
template <class Key, class Answer>
using Answers = std::map<Key, Answer, std::less<>>;

// An entry that is present means that the question was asked, even if it holds nullopt, a null
// pointer or 0. Only an absent entry leads to a call of the script.
struct SkillCache {
  int equippedSkillCount = -1;  ///< These two are asked for while they are negative.
  int maxSPRequirement = -1;
  std::optional<std::vector<SkillKey>> passiveSkillInfos;
  Answers<std::string, int> skillNameToSkillID;
  Answers<std::string, int> skillNameToSkillLevel;
  Answers<int, std::optional<SkillKey>> attackIndexToInfo;
  Answers<int, std::optional<SkillKey>> skillSlotIndexToInfo;
  Answers<int, std::optional<SkillKey>> dodgeTypeToSkillInfo;
  Answers<int, std::shared_ptr<const SkillModeData>> skillIDToModeData;
  // Filled from two sides: by GetEquippedSkillSlotIndex, and by GetSkillDataByIndex as a
  // by-product of its own answer.
  Answers<int, int> skillIDToSlotIndex;
  Answers<std::string, float> buffIDToTimeBonus;
};

/// By the players' instance ids.
std::unordered_map<std::uint32_t, SkillCache>& PlayerSkillCaches() {
  static std::unordered_map<std::uint32_t, SkillCache> caches;
  return caches;
}

/// A script can drop the cache, so the reference must not be held across a call of one.
SkillCache& CacheOf(Ref<Player> player) { return PlayerSkillCaches()[player.Id()]; }

/// Calls a copy of the script's function, which may replace itself, with the hero's id and table as last arguments.
template <class Question, class... Args>
Value AskAbout(const Player& player, Question question, const Args&... args) {
  return question(args..., player.heroID(), player.playerData.luaData);
}

// The member pointer picks the map to search. On a miss the script is asked and its answer is
// stored whatever it is, so a failed lookup is not repeated either.
template <class Key, class Answer, class Ask>
Answer Remembered(Ref<Player> player, Answers<Key, Answer> SkillCache::* answers, const auto& key, Ask ask) {
  const Answers<Key, Answer>& known = CacheOf(player).*answers;
  if (const auto found = known.find(key); found != known.end()) return found->second;

  // The key can be a view of text that need not outlast the script call, so an owned copy is made
  // before asking.
  Key ownKey(key);
  // The script may drop the cache or put the same question itself. That is why known is not used
  // after this, the cache is looked up again, and insert_or_assign replaces an entry that has
  // appeared meanwhile.
  Answer answer = ask();
  (CacheOf(player).*answers).insert_or_assign(std::move(ownKey), answer);
  return answer;
}

// Without a question the result is 0 and nothing is stored, so the script is still asked once it
// is set. A negative answer looks like an unasked one and is asked for again at the next call.
int RememberedCount(Ref<Player> player, int SkillCache::* count, const Delegate<Value(int, ScriptTable)>& question) {
  if (!question) return 0;
  if (CacheOf(player).*count < 0) {
    const int answer = AskAbout(*player, question).ToInt();
    CacheOf(player).*count = answer;
  }
  return CacheOf(player).*count;
}

SkillKey ReadSkillKey(const ScriptTable& info) {
  return {CommonExtern::GetInt(info, "skillID"), CommonExtern::GetInt(info, "level")};
}

// Only the id and level are remembered; the record is built afresh from them on each call. Callers
// pass the map that belongs to their question, because the same index means something else in
// another one.
bool GetSkillDataByIndex(int index, const Delegate<Value(int, int, ScriptTable)>& question,
                         Answers<int, std::optional<SkillKey>> SkillCache::* answers, Ref<Player> player,
                         SkillInitiativeData& data) {
  if (!question) return false;
  const std::optional<SkillKey> key = Remembered(player, answers, index, [&]() -> std::optional<SkillKey> {
    const auto info = AskAbout(*player, question, index).AsOr<ScriptTable>();
    if (!info) return std::nullopt;
    const SkillKey answer = ReadSkillKey(info);
    const int slotIndex = CommonExtern::GetInt(info, SLOT_INDEX_LUA_KEY);
    // The answer also tells the skill's slot. Keeping it here spares a later
    // GetEquippedSkillSlotIndex for this skill its own script call.
    CacheOf(player).skillIDToSlotIndex[answer.skillID] = slotIndex;
    return answer;
  });
  // A remembered nullopt ends here with false, before data is touched.
  return key && GetSkillInitiativeData(key->skillID, key->level, player, data);
}

/// A monster player has a cooldown of its own, and with one it pays nothing.
void CorrectForMonsterPlayer(SkillInitiativeData& data) {
  data.cdTime = data.cdTimeForMonsterPlayer;
  // With a cooldown of 0 or less, the skill keeps the SP, hits and fury costs of its row.
  if (data.cdTime > 0.0f) data.spRequirement = data.hitsRequirement = data.furyRequirement = 0;
}

// The script's table is converted once, and the shared result serves later calls. A null pointer
// is remembered for a skill without a mode, but nothing is while getSkillMode is unset.
std::shared_ptr<const SkillModeData> FindSkillMode(int skillID, Ref<Player> player) {
  if (!getSkillMode) return nullptr;
  return Remembered(player, &SkillCache::skillIDToModeData, skillID, [&]() -> std::shared_ptr<SkillModeData> {
    // The copy keeps the function alive through the call, in which the script may set getSkillMode
    // anew.
    const auto ask = getSkillMode;
    const auto row = ask(skillID, player->playerData.luaData).AsOr<ScriptTable>();
    if (!row) return nullptr;
    auto mode = std::make_shared<SkillModeData>();
    mode->From(row);
    return mode;
  });
}

// Bonuses are fractions on top of 1, so 0 changes nothing and a negative one lowers the value.
// This changes data in place and must be applied once to a fresh copy, or the bonuses would
// multiply up.
void ApplySkillMode(const SkillModeData& mode, SkillInitiativeData& data) {
  if (mode.spRequirementBonus != 0.0f) {
    // Rounded up, so a fraction counts as a whole point: a cost of 30 with a bonus of 0.25 gives
    // 37.5 and becomes 38.
    data.spRequirement = Math::CeilToInt((mode.spRequirementBonus + 1.0f) * static_cast<float>(data.spRequirement));
  }
  for (float& efficiency : data.efficiencies) efficiency *= mode.efficiencyBonus + 1.0f;
  for (float& efficiency : data.projectileEfficiencies) efficiency *= mode.projectileEfficiencyBonus + 1.0f;
  // A list in the mode replaces the row's list as a whole; an empty one leaves the row's list in
  // place.
  if (!mode.effectIDs.empty()) data.effectIDs = mode.effectIDs;
  if (!mode.projectileEffectIDs.empty()) data.projectileEffectIDs = mode.projectileEffectIDs;
}

// Elements that are not tables are skipped. No function or no table gives an empty list, which
// GetPassiveSkills remembers like any other.
std::vector<SkillKey> AskForPassiveSkills(const Player& player) {
  std::vector<SkillKey> skills;
  if (!LuaFunctionHelper::GetPassiveSkillsInfo) return skills;
  if (const auto infos = AskAbout(player, LuaFunctionHelper::GetPassiveSkillsInfo).AsOr<ScriptTable>()) {
    for (const Value& element : infos.Elements()) {
      if (const auto info = element.AsOr<ScriptTable>()) skills.push_back(ReadSkillKey(info));
    }
  }
  return skills;
}

}  // namespace

bool GetSkillInitiativeData(int skillID, int level, Ref<Player> player, SkillInitiativeData& data) {
  // An id or level of 0 is how the scripts' answers say that there is no skill, so it fails
  // quietly. Only a positive pair without a row is logged.
  if (skillID <= 0 || level <= 0) return false;
  const auto row = FindInitiativeRow({skillID, level});
  if (!row) {
    Log::Error("Cannot find skill initialive data for [{0}-{1}]", skillID, level);
    return false;
  }

  // The scripts are asked first, since they may look a skill up into this very record.
  const auto mode = player ? FindSkillMode(skillID, player) : nullptr;
  data.CopyFrom(*row);
  // The monster correction comes before the mode. A cost it has set to 0 stays 0 when the mode
  // multiplies it, while a cost that was kept is still scaled.
  if (player && player->playerData.isMonster) CorrectForMonsterPlayer(data);
  if (mode) ApplySkillMode(*mode, data);
  return true;
}

// Goes from the state name to the id, then to the level, each remembered under the name. A state
// without a skill stops at the id, and the level is not asked for.
bool GetSkillInitiativeData(std::string_view skillStateName, Ref<Player> player, SkillInitiativeData& data) {
  if (!LuaFunctionHelper::GetSkillLevel) return false;
  const int skillID = GetSkillID(skillStateName, player);
  if (skillID <= 0) return false;
  const int level = Remembered(player, &SkillCache::skillNameToSkillLevel, skillStateName,
                               [&] { return AskAbout(*player, LuaFunctionHelper::GetSkillLevel, skillID).ToInt(); });
  return GetSkillInitiativeData(skillID, level, player, data);
}

bool GetAttackSkillData(int attackIndex, Ref<Player> player, SkillInitiativeData& data) {
  return GetSkillDataByIndex(attackIndex, getAttackSkillInfo, &SkillCache::attackIndexToInfo, player, data);
}

bool GetDodgeSkillData(int dodgeType, Ref<Player> player, SkillInitiativeData& data) {
  return GetSkillDataByIndex(dodgeType, getDodgeSkillInfo, &SkillCache::dodgeTypeToSkillInfo, player, data);
}

bool GetEquippedSkillData(int slotIndex, Ref<Player> player, SkillInitiativeData& data) {
  return GetSkillDataByIndex(slotIndex, LuaFunctionHelper::GetEquippedSkillInfo, &SkillCache::skillSlotIndexToInfo,
                             player, data);
}

// While the script function is unset, the 0 is not stored, so the real answer is found once the
// function is there.
int GetSkillID(std::string_view skillStateName, Ref<Player> player) {
  if (!getSkillIDByStateName) return 0;
  return Remembered(player, &SkillCache::skillNameToSkillID, skillStateName,
                    [&] { return AskAbout(*player, getSkillIDByStateName, skillStateName).ToInt(); });
}

std::shared_ptr<SkillBasicData> GetSkillBasicData(std::string_view skillStateName, Ref<Player> player) {
  const int skillID = GetSkillID(skillStateName, player);
  return skillID > 0 ? GetSkillBasicData(skillID) : nullptr;
}

std::shared_ptr<SkillAIData> GetSkillAIData(std::string_view skillStateName, Ref<Player> player) {
  return GetSkillAIData(GetSkillID(skillStateName, player));
}

// Both an id of 0 and a slot of -1 come out as false, so a state without a skill or a skill
// outside slots 3 and 4 is no assist skill.
bool IsAssistSkill(std::string_view skillStateName, Ref<Player> player) {
  if (skillStateName.empty() || !player) return false;
  const int skillID = GetSkillID(skillStateName, player);
  return skillID != 0 && IsAssistSlot(GetEquippedSkillSlotIndex(skillID, player));
}

int GetEquippedSkillCount(Ref<Player> player) {
  return RememberedCount(player, &SkillCache::equippedSkillCount, LuaFunctionHelper::GetEquippedSkillCount);
}

int GetMaxSPRequirementBySkillConfig(Ref<Player> player) {
  return RememberedCount(player, &SkillCache::maxSPRequirement, LuaFunctionHelper::GetMaxSPRequirementOfEquippedSkills);
}

int GetEquippedSkillSlotIndex(int skillID, Ref<Player> player) {
  // Returned before Remembered, so that this -1 does not stay in the cache after the scripts have
  // set the function.
  if (!LuaFunctionHelper::GetEquippedSkillSlotIndex) return -1;
  return Remembered(player, &SkillCache::skillIDToSlotIndex, skillID,
                    [&] { return AskAbout(*player, LuaFunctionHelper::GetEquippedSkillSlotIndex, skillID).ToInt(); });
}

std::vector<SkillKey> GetPassiveSkills(Ref<Player> player) {
  // A stored empty list counts as known, since the optional is tested and not the list. The caller
  // gets a copy, which dropping the cache cannot harm.
  if (const auto& known = CacheOf(player).passiveSkillInfos) return *known;
  std::vector<SkillKey> skills = AskForPassiveSkills(*player);
  CacheOf(player).passiveSkillInfos = skills;
  return skills;
}

// Without a script function no buff is immune. The function is copied first, as it may be replaced
// while it runs.
bool TestBuffImmune(std::string_view buffID, Ref<Player> player) {
  const auto ask = testBuffImmune;
  return ask && ask(buffID, player->playerData.luaData);
}

// Without a script function the bonus is 0, and that 0 is not stored. The lambda holds its own
// copy of the function for the length of the call.
float GetBuffTimeBonus(std::string_view buffID, Ref<Player> player) {
  if (!getBuffTimeBonus) return 0.0f;
  return Remembered(player, &SkillCache::buffIDToTimeBonus, buffID,
                    [&, ask = getBuffTimeBonus] { return ask(buffID, player->playerData.luaData).ToFloat(); });
}

void HandleDamBonusByBuffsOnAttacking(Ref<Player> player, const BuffBonusCallback& callback) {
  if (const auto ask = handleDamBonusByBuffsOnAttacking) ask(player->playerData.luaData, callback);
}

void HandleDamBonusByBuffsOnAttacked(Ref<Player> player, const BuffBonusCallback& callback) {
  if (const auto ask = handleDamBonusByBuffsOnAttacked) ask(player->playerData.luaData, callback);
}

void CallHandleDamBonusByBuffsCallback(const BuffBonusCallback& callback, std::string_view buffID, float damBonus,
                                       bool checkSelf) {
  callback(buffID, damBonus, checkSelf);
}

void ClearPlayerSkillCache() { PlayerSkillCaches().clear(); }

// Goes by the id alone, and a player without a cache is no error. The next question about that
// player starts an empty cache.
void RemoveSkilCache(Ref<Player> player) { PlayerSkillCaches().erase(player.Id()); }

}  // namespace quillmoor::SkillDataManager
