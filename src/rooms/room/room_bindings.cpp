/*
 * Publishes the room's functions and two of its record types to the scripts under string names.
 * Entries mostly point straight at a RoomStatic function, and small wrappers step in where a
 * script needs another shape: nil for a missing room, a table filled in place, a record lent by
 * handle. The status record reaches a script through the table's "status" property, and the class
 * bindings further down decide which of its members are visible there. The strings are the
 * contract with the scripts, so a C++ rename is harmless as long as its string stays.
 */
#include "characters/player/player.hpp"
#include "engine/script/binding.hpp"
#include "rooms/features/move_line.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"

namespace quillmoor {
namespace {

/// Nil without a room, where a player without heroes in a room has an empty list.
std::optional<std::vector<Ref<Player>>> HeroesOf(int playerID) {
  // An empty list alone could not tell a missing room from a room without heroes, so the optional
  // carries the difference: nullopt stands for no room, an engaged but empty vector for no heroes.
  if (!BaseRoom::current) return std::nullopt;
  return RoomStatic::GetPlayers(playerID);
}

// Turns the out-parameter of the RoomStatic version into a script table. Results land in a local
// vector and are then appended one by one. The table is not cleared first, so a script that passes
// one with two entries and finds three more objects ends up with five.
void FindSceneObjects(const std::vector<std::string>& objectNames, const ScriptTable& objects, bool activeOnly) {
  std::vector<Ref<SceneObject>> found;
  RoomStatic::FindSceneObjects(objectNames, found, activeOnly);
  for (const Ref<SceneObject>& object : found) objects.Append(object);
}

/// A script that keeps the record past its room gets an error, not stale memory.
Value Lend(RoomStatusData& status) { return Value::Borrow(status, status.GetHandle()); }

}  // namespace

// Functions here are called on the table itself, without a room object in the script's hands. The
// using directive lets the entries name RoomStatic's functions without a prefix, which also means
// that a helper of the same name in this namespace has to be qualified.
SCRIPT_TABLE(RoomStatic) {
  using namespace RoomStatic;
  // GetFightableCharacters sits in a lambda without parameters, so the script form takes no
  // arguments whatever the C++ function offers; a plain function pointer would carry its full
  // parameter list and lose any defaults.
  type.Function("AddCharacter", &AddCharacter)
      .Function("RemoveCharacter", &RemoveCharacter)
      .Function("GetCharacter", &GetCharacter)
      .Function("GetCharacterByNetworkID", &GetCharacterByNetworkID)
      .Function("GetFightableCharacterByNetworkID", &GetFightableCharacterByNetworkID)
      .Function("GetFightableCharacters", [] { return GetFightableCharacters(); })
      .Function("IsMonsterGroupHead", &IsMonsterGroupHead)
      .Function("GetTargetMonster", &GetTargetMonster)
      .Function("IsLockingCharactersAI", &IsLockingCharactersAI)
      .Function("LockAllCharactersAI", &LockAllCharactersAI)
      .Function("UnlockAllCharactersAI", &UnlockAllCharactersAI);

  // GetPlayers and GetSelfPlayers share HeroesOf and so agree on nil without a room. The self
  // player's ID is read inside the lambda at the time of the call, so a later change of it is
  // seen. IsSelfPlayer is registered twice under one name, for a player and for an ID; Overload
  // picks the C++ function, since its bare address would be ambiguous.
  type.Function("SetSelfPlayerID", &SetSelfPlayerID)
      .Function("GetPlayer", &GetPlayer)
      .Function("GetSelfPlayer", &GetSelfPlayer)
      .Function("GetPlayers", &HeroesOf)
      .Function("GetSelfPlayers", [] { return HeroesOf(BaseRoom::GetSelfPlayerID()); })
      .Function("IsSelfPlayer", Overload<Ref<Player>>(&IsSelfPlayer))
      .Function("IsSelfPlayer", Overload<int>(&IsSelfPlayer))
      .Function("IsRobotOrMonster", &IsRobotOrMonster)
      .Function("GetRealPlayers", &GetRealPlayers)
      .Function("GetPlayerIndex", &GetPlayerIndex)
      .Function("SwitchSelfPlayer", &SwitchSelfPlayer)
      .Function("GetPlayerByHeroID", &GetPlayerByHeroID)
      .Function("GetSelfPlayerByHeroID", &GetSelfPlayerByHeroID)
      .Function("PlacePlayer", &PlacePlayer);

  // The qualified FindSceneObjects selects the table-filling helper above. Unqualified, the name
  // would also match RoomStatic's own function through the using directive.
  type.Function("GetSceneRoot", &GetSceneRoot)
      .Function("FindSceneObject", &FindSceneObject)
      .Function("FindSceneObjects", &quillmoor::FindSceneObjects)
      .Function("AttachToScene", &AttachToScene, "")
      .Function("GetMoveLine", &GetMoveLine)
      .Function("EnableCutsceneRoot", &EnableCutsceneRoot)
      .Function("PlayCutscene", &PlayCutscene)
      .Function("WaitCutscene", &WaitCutscene);

  // The "status" getter runs at each read and asks status() again instead of holding on to one
  // record. The trailing false of SendCustomRoomMessage stands for its last parameter, force, so a
  // script that gives just a type and a message does not override the host check.
  type.Function("IsInBattleRoom", &IsInBattleRoom)
      .Function("InitRoom", &InitRoom)
      .Function("SetStatusRawData", &SetStatusRawData)
      .Property("status", [] { return Lend(status()); })
      .Function("Preload", &Preload)
      .Function("Begin", &Begin)
      .Function("Pause", &Pause)
      .Function("Resume", &Resume)
      .Function("OnGamePaused", &OnGamePaused)
      .Function("PauseRoomCharactersSounds", &PauseRoomCharactersSounds)
      .Function("Finish", &Finish)
      .Function("Fail", &Fail)
      .Function("OnStageTimeChanged", &OnStageTimeChanged)
      .Function("OnStageEnded", &OnStageEnded)
      .Function("OnBattleResult", &OnBattleResult)
      .Function("PlayWinCamera", &PlayWinCamera)
      .Function("SetRoomLockTargetType", &SetRoomLockTargetType)
      .Function("SetRewardFreePicking", &SetRewardFreePicking)
      .Function("GenerateNextFuryIncReqID", &GenerateNextFuryIncReqID)
      .Function("GenerateNextHitsIncReqID", &GenerateNextHitsIncReqID)
      .Function("GenerateNextSPIncReqID", &GenerateNextSPIncReqID)
      .Function("GenerateNextMonsterPlayerID", &GenerateNextMonsterPlayerID)
      .Function("GetTotalBossValue", &GetTotalBossValue)
      .Function("SetTotalBossValue", &SetTotalBossValue)
      .Function("SendCustomRoomMessage", &SendCustomRoomMessage, false);
}

// Makes the room's status record usable from scripts as Room.StatusData. Plain members are bound
// directly, while "raw" goes through SetRaw on assignment, so whatever SetRaw does beyond storing
// the value also happens for scripts.
SCRIPT_CLASS(RoomStatusData) {
  using Status = RoomStatusData;
  // "invalid" needs no instance: its getter takes no record and lends the one that
  // Status::invalid() returns. The keys, "Initalize" included, are what scripts spell out, so
  // changing a string here means changing its callers too.
  type.Name("Room.StatusData")
      .Property("invalid", [] { return Lend(Status::invalid()); })
      .Property("raw", &Status::raw, &Status::SetRaw)
      .Function("Initalize", &Status::Initalize)
      .Field("stageID", &Status::stageID)
      .Field("modeType", &Status::modeType)
      .Field("stageLevel", &Status::stageLevel)
      .Field("stageLevelAddition", &Status::stageLevelAddition)
      .Field("isCompleted", &Status::isCompleted)
      .Field("isFullMapBattle", &Status::isFullMapBattle)
      .Field("isFullMapActive", &Status::isFullMapActive)
      .Field("isMinimapEnabled", &Status::isMinimapEnabled)
      .Field("autoSwitchCameraToPlayer", &Status::autoSwitchCameraToPlayer)
      .Field("autoSwitchCameraToMonster", &Status::autoSwitchCameraToMonster)
      .Field("enablePlayerIntro", &Status::enablePlayerIntro)
      .Field("freePicking", &Status::freePicking)
      .Field("mapIndicatorEnabled", &Status::mapIndicatorEnabled)
      .Field("lookAtTargetOnRunning", &Status::lookAtTargetOnRunning)
      .Field("enableDefaultAttackLocking", &Status::enableDefaultAttackLocking)
      .Field("enableGroundProtect", &Status::enableGroundProtect)
      .Field("enableHitMaxTimesProtect", &Status::enableHitMaxTimesProtect)
      .Field("overrideHitMaxTimes", &Status::overrideHitMaxTimes)
      .Field("isSinglePlayerMode", &Status::isSinglePlayerMode)
      .Field("isWinCameraCompleted", &Status::isWinCameraCompleted)
      .Field("stageTime", &Status::stageTime)
      .Field("isBattleEnded", &Status::isBattleEnded);
}

// "OnMonsterDead" hands it to the scripts.
SCRIPT_CLASS(MonsterSpawnInfo) {
  // Key and member pointer are independent arguments. Renaming a C++ member changes the second one
  // alone, while a changed key makes scripts that read the old one miss the value.
  type.Field("monsterID", &MonsterSpawnInfo::monsterID)
      .Field("networkID", &MonsterSpawnInfo::networkID)
      .Field("groupID", &MonsterSpawnInfo::groupID)
      .Field("groupIndex", &MonsterSpawnInfo::groupIndex)
      .Field("level", &MonsterSpawnInfo::level)
      .Field("strategyLevel", &MonsterSpawnInfo::strategyLevel)
      .Field("faction", &MonsterSpawnInfo::faction)
      .Field("isBoss", &MonsterSpawnInfo::isBoss)
      .Field("effects", &MonsterSpawnInfo::effects);
}

}  // namespace quillmoor
