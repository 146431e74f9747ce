/*
 * Keeps the record of one battle in step with the script table behind it. SetRaw only stores the
 * table; the fields change when Initalize copies them out, so the table has to be set first. The
 * invalid record goes through the same code and stands in where no battle is running.
 */
#include "rooms/room/room_status.hpp"

#include "foundation/util/data_access.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {

RoomStatusData& RoomStatusData::invalid() {
  // Allocated once and never deleted, so references handed out stay valid until the process ends,
  // even while other statics are being destroyed.
  static RoomStatusData& instance = *new RoomStatusData;
  return instance;
}

const ScriptTable& RoomStatusData::raw() {
  // The invalid record outlives a restart, which its table does not.
  if (!raw_ || raw_.IsExpired()) raw_ = UtilEx::NewLuaTable();
  return raw_;
}

void RoomStatusData::Initalize() {
  using CommonExtern::GetBoolean, CommonExtern::GetFloat, CommonExtern::GetInt;
  // raw() makes an empty table when there is none, so the reads below need no null test. Values
  // written straight into a field, as SetRoomLockTargetType does, are not in the table and are
  // replaced here.
  const ScriptTable table = raw();
  stageID = GetInt(table, "stageID");
  modeType = GetInt(table, "modeType");
  stageLevel = GetInt(table, "stageLevel");
  stageLevelAddition = GetInt(table, "stageLevelAddition");
  isCompleted = GetBoolean(table, "isCompleted");
  isFullMapBattle = GetBoolean(table, "isFullMapBattle");
  isFullMapActive = GetBoolean(table, "isFullMapActive");
  isMinimapEnabled = GetBoolean(table, "isMinimapEnabled");
  autoSwitchCameraToPlayer = GetBoolean(table, "autoSwitchCameraToPlayer");
  autoSwitchCameraToMonster = GetBoolean(table, "autoSwitchCameraToMonster");
  enablePlayerIntro = GetBoolean(table, "enablePlayerIntro");
  freePicking = GetBoolean(table, "freePicking");
  mapIndicatorEnabled = GetBoolean(table, "mapIndicatorEnabled");
  lookAtTargetOnRunning = GetInt(table, "lookAtTargetOnRunning");
  enableDefaultAttackLocking = GetBoolean(table, "enableDefaultAttackLocking");
  enableGroundProtect = GetBoolean(table, "enableGroundProtect");
  enableHitMaxTimesProtect = GetBoolean(table, "enableHitMaxTimesProtect");
  overrideHitMaxTimes = GetInt(table, "overrideHitMaxTimes");
  isSinglePlayerMode = GetBoolean(table, "isSinglePlayerMode");
  stageTime = GetFloat(table, "stageTime");
  isBattleEnded = GetBoolean(table, "isBattleEnded");
}

}  // namespace quillmoor
