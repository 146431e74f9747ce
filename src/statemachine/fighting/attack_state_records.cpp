/*
 * Describes the attack records to the engine, pairing a field name with each member so that the
 * records can be handled by name. A member added to one of these structs stays unknown to the
 * description until it is listed here too.
 */
#include "statemachine/fighting/attack_state_records.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

// The frame fields belong to the base OpenFrameRange, which is not described on its own, so each
// derived record lists them again.
ENGINE_RECORD(FreeMove) {
  type.Field("startFrame", &FreeMove::startFrame)
      .Field("endFrame", &FreeMove::endFrame)
      .Field("moveSpeed", &FreeMove::moveSpeed)
      .Field("faceToMoveDir", &FreeMove::faceToMoveDir);
}

// Contains looks at the frames alone, so `enabled` has to be tested separately.
ENGINE_RECORD(FaceTargetInfo) {
  type.Field("enabled", &FaceTargetInfo::enabled)
      .Field("startFrame", &FaceTargetInfo::startFrame)
      .Field("endFrame", &FaceTargetInfo::endFrame);
}

ENGINE_RECORD(SkillShowInfo) {
  type.Field("enabled", &SkillShowInfo::enabled)
      .Field("keepOnEnd", &SkillShowInfo::keepOnEnd)
      .Field("startFrame", &SkillShowInfo::startFrame)
      .Field("shadeDuration", &SkillShowInfo::shadeDuration)
      .Field("potraitDelay", &SkillShowInfo::potraitDelay);
}

ENGINE_RECORD(AssistSkillShowInfo) {
  type.Field("enabled", &AssistSkillShowInfo::enabled)
      .Field("keepOnEnd", &AssistSkillShowInfo::keepOnEnd)
      .Field("startFrame", &AssistSkillShowInfo::startFrame)
      .Field("potraitDelay", &AssistSkillShowInfo::potraitDelay);
}

ENGINE_RECORD(StateLoopInfo) {
  type.Field("stateLoopedTimes", &StateLoopInfo::stateLoopedTimes)
      .Field("stateFXs", &StateLoopInfo::stateFXs)
      .Field("audioInfos", &StateLoopInfo::audioInfos)
      .Field("attackInfos", &StateLoopInfo::attackInfos)
      .Field("batchProjectiles", &StateLoopInfo::batchProjectiles);
}

}  // namespace quillmoor
