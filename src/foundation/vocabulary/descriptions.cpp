// How the shared records are written in content.

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"
#include "foundation/vocabulary/combat/layer_info.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"
#include "foundation/vocabulary/dialogue_args.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "foundation/vocabulary/place_point_info.hpp"
#include "foundation/vocabulary/transform_infor.hpp"

namespace quillmoor {

// The quoted strings are the keys that content uses, separate from the C++ names beside them.
// Renaming a member here is harmless as long as its string stays, while changing a string makes
// existing content miss the field. The same holds for the other records below.
ENGINE_RECORD(AutoLockInfo) {
  type.Field("lockInAngle", &AutoLockInfo::lockInAngle)
      .Field("lockInDistance", &AutoLockInfo::lockInDistance)
      .Field("lockingPreference", &AutoLockInfo::lockingPreference)
      .Field("forever", &AutoLockInfo::forever);
}

ENGINE_RECORD(AttackBoxBuffInfo) {
  type.Field("targetType", &AttackBoxBuffInfo::targetType).Field("effectName", &AttackBoxBuffInfo::effectName);
}

// These four values also have a compact form, the table cell that `StatusEffectBonusEffect::Parse`
// reads. A field added here does not reach that form by itself.
ENGINE_RECORD(StatusEffectBonusEffect) {
  type.Field("statusEffectName", &StatusEffectBonusEffect::statusEffectName)
      .Field("bonusEfficiency", &StatusEffectBonusEffect::bonusEfficiency)
      .Field("bonusEffectID", &StatusEffectBonusEffect::bonusEffectID)
      .Field("autoRemove", &StatusEffectBonusEffect::autoRemove);
}

// The key stays `selectionType` whatever the spelling of the enumeration `SelctionType`.
ENGINE_RECORD(PlacePointInfo) {
  type.Field("selectionType", &PlacePointInfo::selectionType)
      .Field("pointObjectNames", &PlacePointInfo::pointObjectNames);
}

ENGINE_RECORD(LayerInfo) {
  type.Field("layer", &LayerInfo::layer)
      .Field("startFrame", &LayerInfo::startFrame)
      .Field("endFrame", &LayerInfo::endFrame);
}

// The `m_` prefix is part of the written keys. Position and angles are in world space but the
// scale is local, so the three values cannot be applied as one world or one local transform.
ENGINE_RECORD(TransformInfor) {
  type.Field("m_pos", &TransformInfor::m_pos)
      .Field("m_euler", &TransformInfor::m_euler)
      .Field("m_scale", &TransformInfor::m_scale);
}

ENGINE_RECORD(Dialogue3DOptions) {
  type.Field("triggerOnce", &Dialogue3DOptions::triggerOnce).Field("probability", &Dialogue3DOptions::probability);
}

ENGINE_RECORD(BattleCameraArgs) {
  type.Field("rotX", &BattleCameraArgs::rotX)
      .Field("distance", &BattleCameraArgs::distance)
      .Field("moveTime", &BattleCameraArgs::moveTime)
      .Field("keepTime", &BattleCameraArgs::keepTime);
}

ENGINE_RECORD(BattleCameraInfo) {
  type.Field("startFrame", &BattleCameraInfo::startFrame).Field("arg", &BattleCameraInfo::arg);
}

ENGINE_RECORD(CameraSuspendingInfo) {
  type.Field("enabled", &CameraSuspendingInfo::enabled)
      .Field("startFrame", &CameraSuspendingInfo::startFrame)
      .Field("suspendingTime", &CameraSuspendingInfo::suspendingTime);
}

// `fxInstance` and `isPlaying` are left out on purpose: they are run-time state that the record's
// carrier keeps and `Reset` clears, not something a designer writes.
ENGINE_RECORD(BaseFX) {
  type.Field("stateFXName", &BaseFX::stateFXName)
      .Field("bindType", &BaseFX::bindType)
      .Field("bindRotation", &BaseFX::bindRotation)
      .Field("bindBone", &BaseFX::bindBone)
      .Field("bindBoneName", &BaseFX::bindBoneName)
      .Field("bindBoneName2", &BaseFX::bindBoneName2)
      .Field("translate", &BaseFX::translate)
      .Field("rotation", &BaseFX::rotation)
      .Field("scale", &BaseFX::scale);
}

ENGINE_TYPE(StateFX, BaseFX) {
  type.Field("startFrame", &StateFX::startFrame)
      .Field("startTime", &StateFX::startTime)
      .Field("keepOnEnd", &StateFX::keepOnEnd)
      .Field("keepAfterFrame", &StateFX::keepAfterFrame);
}

// Projectile effects are timed in seconds alone, so there is no `startFrame` or `keepAfterFrame`
// to write here.
ENGINE_TYPE(ProjectileFX, BaseFX) {
  type.Field("startTime", &ProjectileFX::startTime).Field("keepOnEnd", &ProjectileFX::keepOnEnd);
}

/// Content may write a clip as just its event's name.
static bool ReadEventName(FmodAudioClip& clip, const Value& data) {
  // Data that is not text leaves the clip untouched and gives false, which tells the caller that
  // the short form did not apply.
  if (data.IsText()) clip.eventName = data.As<std::string>();
  return data.IsText();
}

// Two spellings give the same clip: the bare text `hit`, taken by `ReadEventName`, and a record
// whose `eventName` is `hit`, taken by the field.
ENGINE_RECORD(FmodAudioClip) { type.Field("eventName", &FmodAudioClip::eventName).ShortForm<ReadEventName>(); }

ENGINE_RECORD(BaseAudioInfo) {
  type.Field("audioClip", &BaseAudioInfo::audioClip)
      .Field("audioVolume", &BaseAudioInfo::audioVolume)
      .Field("fadeInStep", &BaseAudioInfo::fadeInStep)
      .Field("fadeOutStep", &BaseAudioInfo::fadeOutStep)
      .Field("is2D", &BaseAudioInfo::is2D);
}

ENGINE_TYPE(AudioInfo, BaseAudioInfo) {
  type.Field("startFrame", &AudioInfo::startFrame)
      .Field("startTime", &AudioInfo::startTime)
      .Field("keepOnEnd", &AudioInfo::keepOnEnd)
      .Field("keepAfterFrame", &AudioInfo::keepAfterFrame)
      .Field("pauseOnGamePaused", &AudioInfo::pauseOnGamePaused)
      .Field("isVoice", &AudioInfo::isVoice);
}

// As with `ProjectileFX`, the start is given in seconds only; the frame fields belong to
// `AudioInfo`.
ENGINE_TYPE(ProjectileAudioInfo, BaseAudioInfo) {
  type.Field("startTime", &ProjectileAudioInfo::startTime).Field("keepOnEnd", &ProjectileAudioInfo::keepOnEnd);
}

ENGINE_RECORD(PlayerAudioInfo) {
  type.Field("mode", &PlayerAudioInfo::mode)
      .Field("runAudioInfos", &PlayerAudioInfo::runAudioInfos)
      .Field("dodgeAudioInfos", &PlayerAudioInfo::dodgeAudioInfos)
      .Field("deadAudioInfos", &PlayerAudioInfo::deadAudioInfos);
}

}  // namespace quillmoor
