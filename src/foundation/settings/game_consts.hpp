#pragma once

#include <string>
#include <string_view>

#include "engine/core/types/enum.hpp"

/// Fixed names and codes that battle code, content and scripts share.
namespace quillmoor::GameConsts {

// The children of a character at which things are shown.
inline constexpr char HUD_TEXT_PIVOT[] = "HudPivot";
inline constexpr char FLOATING_TEXT_PIVOT[] = "FloatingTextPivot";
inline constexpr char FLOATING_CHAR_INFO_PIVOT[] = "HudPivot";
inline constexpr char FLOATING_DIALOGUE3D_PIVOT[] = "HudPivot";
inline constexpr char HEAD_FX_PIVOT[] = "HeadFXPivot";

namespace Code {
inline constexpr int OK = 200;
}  // namespace Code

/// The symbols of the floating battle texts. Scripts may replace them, so read them when they are needed.
struct HUDText {
  static std::string PROTECT;
  static std::string CRIT;
  static std::string BLOCK;
  static std::string IMMUNE;
  static std::string BREAK_ATK;
  static std::string BACK_ATK;
  static std::string BREAK_TP;
  static std::string PARRY;
  static std::string INVINCIBLE_RESIST;
  static std::string HIT_BLOOD;
  static std::string REC_SP_ON_KILL;
  static std::string REC_HP_ON_DAM;
  static std::string REC_HP_ON_BLO;
  static std::string REC_SP_ON_DAM;
  static std::string REC_SP_ON_BLO;
  static std::string REC_SP_COMMON;
  static std::string REC_TP_COMMON;
};

/// Names of replication events.
namespace Network {
inline constexpr char RELIVE[] = "Relive";
inline constexpr char CHANGE_HP[] = "ChangeHP";
inline constexpr char CHANGE_MAX_HP[] = "ChangeMaxHP";
inline constexpr char CHANGE_SP[] = "CHANGE_SP";
inline constexpr char CHANGE_ARMOR[] = "ChangeArmor";
inline constexpr char ADD_STATUS_EFFECT[] = "AddStatusEffect";
inline constexpr char REMOVE_STATUS_EFFECT[] = "RemoveStatusEffect";
inline constexpr char REMOTE_RELIVE[] = "OnRemotePlayerRelive";
inline constexpr char CHANGE_APPERANCE[] = "ChangeApperance";
inline constexpr char FREE_MOVE_DIR_CHANGED[] = "FreeMoveDirChanged";
inline constexpr char ON_CAST_SKILL[] = "OnCastSkill";
inline constexpr char CHANGE_GUARDIAN_PET[] = "ChangeGuardianPet";
inline constexpr char HP_FLOATING_TEXT[] = "HPFloatingText";
inline constexpr char FLINCH_ON_HIT[] = "FlinchOnHit";
inline constexpr char CHARACTER_ENHANCEMENT[] = "CharacterEnhancement";
inline constexpr char FORCE_SYNC_NET_ATTRIBUTES[] = "ForceSyncNetAttributes";
}  // namespace Network

/// Names of UI objects.
namespace UI {
inline constexpr char GUI[] = "GUI";
inline constexpr char ReleaseMask[] = "ReleaseMask";
inline constexpr char JoystickArea[] = "JoystickArea";
inline constexpr char RotationArea[] = "RotationArea";
inline constexpr char FirstMoveArea[] = "FirstMoveArea";
inline constexpr char AttackJoystickArea[] = "AttackJoystickArea";
inline constexpr char TutorialTrigger[] = "Trigger";
}  // namespace UI

namespace StateNames {
inline constexpr char Intro[] = "Intro";
inline constexpr char Idle[] = "Idle";
inline constexpr char Run[] = "Run";
inline constexpr char Born[] = "Born";
inline constexpr char BornIdle[] = "BornIdle";
inline constexpr char Attack[] = "Attack";
inline constexpr char AttackIdle[] = "AttackIdle";
inline constexpr char Relive[] = "Relive";
inline constexpr char Injury[] = "Injury";
inline constexpr char ArmorBroken[] = "ArmorBroken";
inline constexpr char Win[] = "Win";
inline constexpr char Dodge[] = "Dodge";
inline constexpr char DodgeBack[] = "DodgeBack";
inline constexpr char MoveTo[] = "MoveTo";
inline constexpr char MoveToHome[] = "MoveToHome";
inline constexpr char RideIdle[] = "RideIdle";
inline constexpr char RideMoveTo[] = "RideMoveTo";
inline constexpr char HitFloat[] = "HitFloat";
inline constexpr char HitFloor[] = "HitFloor";
inline constexpr char HitFly[] = "HitFly";
inline constexpr char DeadFly[] = "DeadFly";
}  // namespace StateNames

namespace BuffNames {
inline constexpr char Stun[] = "Stun";
inline constexpr char Frozen[] = "Frozen";
inline constexpr char Paraly[] = "Paraly";
}  // namespace BuffNames

enum class BattleResultType { None, Timeout, Win, Lose, DrawGame = 6, Invalid = 8, WinnerRewarded, LoserRewarded };
ENGINE_ENUM(BattleResultType, None, Timeout, Win, Lose, DrawGame, Invalid, WinnerRewarded, LoserRewarded)

/// The steps of a hero's combo, named like their states.
enum class AttackStateID { Attack01 = 1, Attack02, Attack03, Attack04, Attack05, Attack06 };
ENGINE_ENUM(AttackStateID, Attack01, Attack02, Attack03, Attack04, Attack05, Attack06)

namespace AttackStates {
/// 0 for a state that is no step of the combo.
int GetID(std::string_view stateName);
/// Empty for an unknown id.
std::string GetName(int stateID);
}  // namespace AttackStates

}  // namespace quillmoor::GameConsts
