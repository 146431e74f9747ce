#pragma once

#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The settings and progress of one battle, known to everyone as `Room::StatusData`. The scripts fill it from a table
/// whose keys are the fields' names.
class RoomStatusData : public Tracked {
 public:
  /// What readers get outside a battle.
  static RoomStatusData& invalid();

  /// The table that the fields were read from; an empty one is made and kept when there is none.
  const ScriptTable& raw();
  void SetRaw(ScriptTable table) { raw_ = std::move(table); }

  /// Reads every field but `isWinCameraCompleted` from `raw`. An absent key gives the default.
  void Initalize();

  int stageID = 0;
  int modeType = 0;
  int stageLevel = 0;
  int stageLevelAddition = 0;
  bool isCompleted = false;  ///< The stage has been completed before.
  bool isFullMapBattle = false;
  bool isFullMapActive = false;
  bool isMinimapEnabled = false;
  bool autoSwitchCameraToPlayer = false;   ///< The camera moves to a living hero when the local one dies.
  bool autoSwitchCameraToMonster = false;  ///< Either flag lets the camera move to a relived hero.
  bool enablePlayerIntro = false;
  bool freePicking = false;  ///< Rewards are picked from any distance.
  bool mapIndicatorEnabled = false;
  int lookAtTargetOnRunning = 0;  ///< Facing the closest opponent: 0 never, 1 as the hero's assist allows, else always.
  bool enableDefaultAttackLocking = false;
  bool enableGroundProtect = false;
  bool enableHitMaxTimesProtect = false;
  int overrideHitMaxTimes = 0;      ///< Above 0, it replaces the global limit on hit effects.
  bool isSinglePlayerMode = false;  ///< Heroes enter through "Born". The replication hub has a flag of its own.
  bool isWinCameraCompleted = false;
  float stageTime = 0.0f;      ///< Seconds. The scripts keep the clock.
  bool isBattleEnded = false;  ///< No HP changes, no monster spawns, and a paused AI stays locked.

 private:
  ScriptTable raw_;
};

}  // namespace quillmoor
