/*
 * Carries an attack's aim through JSON entry parameters. Write and Read share the three keys above
 * them, and the character travels as its network ID, which Read looks up again in the room.
 */
#include "statemachine/fighting/attack_target_info.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/fighting/entry_parameters.hpp"

namespace quillmoor {
namespace {

constexpr char kTarget[] = "target";
constexpr char kTargetInitialPos[] = "targetInitialPos";
constexpr char kRotationAxis[] = "rotationAxis";

}  // namespace

AttackTargetInfo AttackTargetInfo::Read(const JsonObject& param) {
  // A missing or malformed ID also reads as 0, which skips the lookup and leaves no target.
  const int networkID = EntryParameters::GetInt(param, kTarget);
  return {
      .target = networkID != 0 ? RoomStatic::GetFightableCharacterByNetworkID(networkID) : nullptr,
      .targetInitialPos = EntryParameters::GetVector(param, kTargetInitialPos),
      .rotationAxis = EntryParameters::GetFloat(param, kRotationAxis) < 0.0f ? Vector3::down : Vector3::up,
  };
}

void AttackTargetInfo::Write(JsonObject& param) const {
  WriteTarget(param);
  // The sign of y is enough: Read turns -1 into down, and 1 or a missing value into up.
  param.Set(kRotationAxis, rotationAxis.y);
}

void AttackTargetInfo::WriteTarget(JsonObject& param) const {
  param.Set(kTarget, target ? target->networkID() : 0);
  param.Set(kTargetInitialPos, targetInitialPos);
}

}  // namespace quillmoor
