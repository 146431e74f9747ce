/*
 * Holds the writable battle-text symbols and translates combo state names to ids and back. Both
 * lookups search the enum's member table, so a step added to AttackStateID and its ENGINE_ENUM
 * list needs no change here.
 */
#include "foundation/settings/game_consts.hpp"

#include <algorithm>

#include "foundation/prelude.hpp"

namespace quillmoor::GameConsts {

std::string HUDText::PROTECT = "pro";
std::string HUDText::CRIT = "cri";
std::string HUDText::BLOCK = "blo";
std::string HUDText::IMMUNE = "imm";
std::string HUDText::BREAK_ATK = "wea";
std::string HUDText::BACK_ATK = "bac";
std::string HUDText::BREAK_TP = "btp";
std::string HUDText::PARRY = "parry";
std::string HUDText::INVINCIBLE_RESIST = "InvResist";
std::string HUDText::HIT_BLOOD = "hitBlood";
std::string HUDText::REC_SP_ON_KILL = "recSPOnKill";
std::string HUDText::REC_HP_ON_DAM = "recHPOnDam";
std::string HUDText::REC_HP_ON_BLO = "recHPOnBlo";
std::string HUDText::REC_SP_ON_DAM = "recSPOnDam";
std::string HUDText::REC_SP_ON_BLO = "recSPOnBlo";
std::string HUDText::REC_SP_COMMON = "recSPCommon";
std::string HUDText::REC_TP_COMMON = "recTPCommon";

// Exact, case-sensitive match: "Attack03" gives 3 and "Idle" gives 0. 0 stays free as the miss
// value because the enum starts at 1.
int AttackStates::GetID(std::string_view stateName) {
  const auto& states = EnumInfoOf<AttackStateID>().members;
  const auto found = std::ranges::find(states, stateName, &EnumInfo::Member::name);
  return found == states.end() ? 0 : static_cast<int>(found->value);
}

// 3 gives "Attack03", while 0 and 7 match no member.
std::string AttackStates::GetName(int stateID) {
  const auto& states = EnumInfoOf<AttackStateID>().members;
  const auto found = std::ranges::find(states, stateID, &EnumInfo::Member::value);
  return found == states.end() ? std::string() : std::string(found->name);
}

}  // namespace quillmoor::GameConsts
