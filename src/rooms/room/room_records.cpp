/*
 * Converts the room's records from script tables and, for the two kinds of request, into JSON.
 * Values are read by key, and a list is filled by letting a new element read its own row. From
 * reads requests and answers alike, while ToJson writes just the request. Key strings therefore
 * have to agree between the two methods and with the other side.
 */
#include "rooms/room/room_records.hpp"

#include "foundation/util/data_access.hpp"

namespace quillmoor {

using CommonExtern::GetArrayEnumerator, CommonExtern::GetFloat, CommonExtern::GetInt, CommonExtern::GetString;

void RoomData::From(const ScriptTable& table) { battleConfig = GetString(table, "battleConfig"); }

void PreloadMonsterInfo::From(const ScriptTable& table) {
  monsterID = GetInt(table, "monsterID");
  count = GetInt(table, "count");
}

void RoomPreloadData::From(const ScriptTable& table) {
  // Without a list under this key the function returns early and the rows gathered so far stay.
  const auto rows = table["preloadMonsterInfos"].AsOr<ScriptTable>();
  if (!rows) return;
  for (const ScriptTable& row : GetArrayEnumerator(rows)) preloadMonsterInfos.emplace_back().From(row);
}

void RewardItemInfo::From(const ScriptTable& table) {
  rewardID = GetInt(table, "rewardID");
  rewardGuid = GetInt(table, "rewardGuid");
}

void RoomRewardData::From(const ScriptTable& table) {
  const auto rows = table["rewardItemInfos"].AsOr<ScriptTable>();
  if (!rows) return;
  // Cleared after the check, not before: a table without the key keeps the former rewards, while
  // one with an empty list leaves none.
  rewardItemInfos.clear();
  for (const ScriptTable& row : GetArrayEnumerator(rows)) rewardItemInfos.emplace_back().From(row);
}

void PuppetRequestData::From(const ScriptTable& table) {
  puppetRequestID = GetInt(table, "puppetRequestID");
  ownerNetworkID = GetInt(table, "ownerNetworkID");
  puppetID = GetInt(table, "puppetID");
  targetNetworkID = GetInt(table, "targetNetworkID");
  ownerBuffLevel = GetInt(table, "ownerBuffLevel");
  // Flags travel as integers: 0 or a missing key reads as false, other numbers as true.
  dieWithOwner = GetInt(table, "dieWithOwner") != 0;
  isGhost = GetInt(table, "isGhost") != 0;
  attackDetailState = GetString(table, "attackDetailState");
  // Vectors are spread over three number keys each, the same ones that ToJson writes, so a
  // position survives the round trip.
  pos = {GetFloat(table, "posX"), GetFloat(table, "posY"), GetFloat(table, "posZ")};
  dir = {GetFloat(table, "dirX"), GetFloat(table, "dirY"), GetFloat(table, "dirZ")};
  // These two come with the answer; a table that holds a bare request leaves them at zero.
  puppetNetworkID = GetInt(table, "puppetNetworkID");
  hpBonus = GetFloat(table, "hpBonus");
}

// Leaves out puppetNetworkID and hpBonus, which the answer supplies. Flags are written as 1 or 0,
// the form that From tests against zero.
JsonObjectPtr PuppetRequestData::ToJson() const {
  return NewJsonObject({{"puppetRequestID", puppetRequestID},
                        {"ownerNetworkID", ownerNetworkID},
                        {"puppetID", puppetID},
                        {"targetNetworkID", targetNetworkID},
                        {"ownerBuffLevel", ownerBuffLevel},
                        {"dieWithOwner", dieWithOwner ? 1 : 0},
                        {"isGhost", isGhost ? 1 : 0},
                        {"attackDetailState", attackDetailState},
                        {"posX", pos.x},
                        {"posY", pos.y},
                        {"posZ", pos.z},
                        {"dirX", dir.x},
                        {"dirY", dir.y},
                        {"dirZ", dir.z}});
}

void GuardianPetRequestData::From(const ScriptTable& table) {
  guardianPetRequestID = GetInt(table, "guardianPetRequestID");
  ownerNetworkID = GetInt(table, "ownerNetworkID");
  guardianPetID = GetInt(table, "guardianPetID");
  guardianPetNetworkID = GetInt(table, "guardianPetNetworkID");
}

// The pet's network ID is left out, since the answer assigns it; guardianPetRequestID goes along
// so that the answer can be matched.
JsonObjectPtr GuardianPetRequestData::ToJson() const {
  return NewJsonObject({{"guardianPetRequestID", guardianPetRequestID},
                        {"ownerNetworkID", ownerNetworkID},
                        {"guardianPetID", guardianPetID}});
}

}  // namespace quillmoor
