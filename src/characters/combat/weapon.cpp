/*
 * Turns a career and the weapon's type into a list of AIs to load. GetAILoadInfos asks the scripts
 * for a table, parses it into aiOpt and files a pooled record under each non-empty name in the
 * caller's list. The base AI is wanted in any room, the attack and skill AIs only in a battle
 * room.
 */
#include "characters/combat/weapon.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/text_util.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

constexpr int kBaseAIPriority = 3;
constexpr int kAttackAIPriority = 2;
constexpr int kSkillAIPriority = 1;

}  // namespace

ENGINE_RECORD(WeaponAIOption) {
  type.Field("baseAI", &WeaponAIOption::baseAI)
      .Field("attackAI", &WeaponAIOption::attackAI)
      .Field("skillAIs", &WeaponAIOption::skillAIs);
}

ENGINE_TYPE(Weapon, Component) {
  type.Field("weaponType", &Weapon::weaponType)
      .Field("secondaryPrefab", &Weapon::secondaryPrefab)
      .Field("animOverrideInfos", &Weapon::animOverrideInfos)
      .Field("aiOpt", &Weapon::aiOpt);
}

void WeaponAIOption::From(const ScriptTable& table) {
  baseAI = CommonExtern::GetString(table, "baseAI");
  attackAI = CommonExtern::GetString(table, "attackAI");
  const std::string joined = CommonExtern::GetString(table, "skillAIs");
  // The names are views into `joined`, which must live until the assignment has made strings of
  // them.
  const std::vector<std::string_view> names = Split(joined, ';');
  skillAIs.assign(names.begin(), names.end());
}

void Weapon::GetAILoadInfos(int careerID, AILoadInfos& infos) {
  const ScriptTable table = GetAIOptionRaw(careerID);
  // Without a table, aiOpt keeps what the last successful call put there and `infos` stays
  // untouched.
  if (!table) return;
  aiOpt.From(table);
  AddAIToLoad(infos, aiOpt.baseAI, true, kBaseAIPriority);
  if (!RoomStatic::IsInBattleRoom()) return;
  // The order decides between equal names: a skill AI named like the base AI takes its entry, with
  // priority 1 instead of 3 and no longer as the main AI.
  AddAIToLoad(infos, aiOpt.attackAI, false, kAttackAIPriority);
  for (const std::string& skillAI : aiOpt.skillAIs) AddAIToLoad(infos, skillAI, false, kSkillAIPriority);
}

ScriptTable Weapon::GetAIOptionRaw(int careerID) const {
  const auto query = LuaFunctionHelper::GetWeaponAIOption;
  return query ? query(careerID, static_cast<int>(weaponType)) : ScriptTable();
}

void Weapon::AddAIToLoad(AILoadInfos& infos, const std::string& aiName, bool isMainAI, int priority) const {
  if (aiName.empty()) return;
  const auto info = ObjectPool<AILoadInfo>::Claim();
  *info = {.aiName = aiName, .isMainAI = isMainAI, .priority = priority};
  if (isMainAI) info->animOverrideInfos = animOverrideInfos;
  infos.Set(aiName, info);
}

}  // namespace quillmoor
