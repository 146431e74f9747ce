/*
 * Binds field names to member pointers for the records nested in CharacterBaseState and then for
 * the state itself. Nothing is computed here: a description holds a name and the place of a
 * member, and defaults stay with the class. The name is a separate string, so renaming a member
 * leaves the described name as it was until the string is changed too.
 */
#include "engine/core/types/describe.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

ENGINE_RECORD(CharacterBaseState::InvincibleFrameInfo) {
  using Self = CharacterBaseState::InvincibleFrameInfo;
  type.Field("startFrame", &Self::startFrame).Field("endFrame", &Self::endFrame);
}

ENGINE_RECORD(CharacterBaseState::IgnoreAttackDetectionInfo) {
  using Self = CharacterBaseState::IgnoreAttackDetectionInfo;
  // The first frame is called beginFrame here and startFrame in InvincibleFrameInfo, so the two
  // records cannot share field names although both hold a frame span.
  type.Field("beginFrame", &Self::beginFrame).Field("endFrame", &Self::endFrame);
}

ENGINE_RECORD(CharacterBaseState::FaceAnimationInfo) {
  using Self = CharacterBaseState::FaceAnimationInfo;
  type.Field("enabled", &Self::enabled)
      .Field("animationIndex", &Self::animationIndex)
      .Field("playDefaultAnimOnEnd", &Self::playDefaultAnimOnEnd);
}

ENGINE_RECORD(CharacterBaseState::Diagloue3DInfo) {
  using Self = CharacterBaseState::Diagloue3DInfo;
  type.Field("dialogueID", &Self::dialogueID).Field("delayFrame", &Self::delayFrame).Field("options", &Self::options);
}

ENGINE_RECORD(CharacterBaseState::CharacterCommandContext) {
  using Self = CharacterBaseState::CharacterCommandContext;
  type.Field("command", &Self::command).Field("delayFrame", &Self::delayFrame);
}

ENGINE_RECORD(CharacterBaseState::ChangeBaseFXStatus) {
  using Self = CharacterBaseState::ChangeBaseFXStatus;
  type.Field("modeOnStart", &Self::modeOnStart).Field("modeOnEnd", &Self::modeOnEnd);
}

ENGINE_RECORD(CharacterBaseState::ShowCastInfo) {
  using Self = CharacterBaseState::ShowCastInfo;
  // The span is given as a start and a duration, not as a start and an end as in the two frame
  // records above.
  type.Field("showCasting", &Self::showCasting)
      .Field("startFrame", &Self::startFrame)
      .Field("duration", &Self::duration);
}

ENGINE_TYPE(CharacterBaseState, CooldownBaseState) {
  using Self = CharacterBaseState;
  // The list holds what CharacterBaseState is reached for by its own name, while CooldownBaseState
  // is named as the base in the macro. States derived from this one follow the same pattern:
  // CharacterEnableState names CharacterBaseState as its base and lists just its own four fields.
  type.Field("invincibleStatus", &Self::invincibleStatus)
      .Field("invincibleMixinMode", &Self::invincibleMixinMode)
      .Field("invincibleFrameInfo", &Self::invincibleFrameInfo)
      .Field("audioType", &Self::audioType)
      .Field("overrideInvincibleStatus", &Self::overrideInvincibleStatus)
      .Field("canAlwaysBeFloated", &Self::canAlwaysBeFloated)
      .Field("faceAnimation", &Self::faceAnimation)
      .Field("curveID", &Self::curveID)
      .Field("curveScale", &Self::curveScale)
      .Field("lookToCurveDirOnEnd", &Self::lookToCurveDirOnEnd)
      .Field("ignoreNextAnimBlend", &Self::ignoreNextAnimBlend)
      .Field("disableShadow", &Self::disableShadow)
      .Field("dialogue3D", &Self::dialogue3D)
      .Field("characterCommands", &Self::characterCommands)
      .Field("ignoreAttackDetectionInfos", &Self::ignoreAttackDetectionInfos)
      .Field("changeBaseFXStatus", &Self::changeBaseFXStatus)
      .Field("enableGlobalAction", &Self::enableGlobalAction)
      .Field("startGlobalAction", &Self::startGlobalAction)
      .Field("stopGlobalAction", &Self::stopGlobalAction)
      .Field("globalMarkActions", &Self::globalMarkActions)
      .Field("isPremiseState", &Self::isPremiseState)
      .Field("premiseStateName", &Self::premiseStateName)
      .Field("showCastInfo", &Self::showCastInfo);
}

}  // namespace quillmoor
