/*
 * Registers the fields of the attack records by name and runs the life of one attack box record.
 * `Start` and `Stop` keep `executing` in step with the controller's `BeginAttack` and `EndAttack`,
 * so a box that is opened once is closed at most once. `Load` puts a skill's numbers over the
 * designer's, and `hitOnInfo` builds the record's own hit effects when they are first asked for.
 */
#include "characters/combat/attack_info.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

// The members from `characterPosOnStart` down are left out, since they hold the progress of a
// running attack and not its settings.
ENGINE_RECORD(AttackInfo) {
  type.Field("attackBoxType", &AttackInfo::attackBoxType)
      .Field("attackBoxLayer", &AttackInfo::attackBoxLayer)
      .Field("boxSize", &AttackInfo::boxSize)
      .Field("sphereRadius", &AttackInfo::sphereRadius)
      .Field("sphereHeight", &AttackInfo::sphereHeight)
      .Field("boxOffset", &AttackInfo::boxOffset)
      .Field("boxRotation", &AttackInfo::boxRotation)
      .Field("cubeBoxScaleChange", &AttackInfo::cubeBoxScaleChange)
      .Field("sphereBoxScaleChange", &AttackInfo::sphereBoxScaleChange)
      .Field("limitAngle", &AttackInfo::limitAngle)
      .Field("limitAngleOffset", &AttackInfo::limitAngleOffset)
      .Field("targetToAttach", &AttackInfo::targetToAttach)
      .Field("isTrigger", &AttackInfo::isTrigger)
      .Field("startFrame", &AttackInfo::startFrame)
      .Field("endFrame", &AttackInfo::endFrame)
      .Field("loop", &AttackInfo::loop)
      .Field("maxLoopTimes", &AttackInfo::maxLoopTimes)
      .Field("loopIntervalFrame", &AttackInfo::loopIntervalFrame)
      .Field("specifiedAttackIndex", &AttackInfo::specifiedAttackIndex)
      .Field("attackType", &AttackInfo::attackType)
      .Field("attackSkillType", &AttackInfo::attackSkillType)
      .Field("attackEfficiency", &AttackInfo::attackEfficiency)
      .Field("effectID", &AttackInfo::effectID)
      .Field("hitBlood", &AttackInfo::hitBlood)
      .Field("hitBloodHPRatio", &AttackInfo::hitBloodHPRatio)
      .Field("critRatio", &AttackInfo::critRatio)
      .Field("spRecOnTarDead", &AttackInfo::spRecOnTarDead)
      .Field("tpDamage", &AttackInfo::tpDamage)
      .Field("buffDamage", &AttackInfo::buffDamage)
      .Field("furyIncreasement", &AttackInfo::furyIncreasement)
      .Field("hitsIncreasement", &AttackInfo::hitsIncreasement)
      .Field("spIncreasement", &AttackInfo::spIncreasement)
      .Field("attackBoxBuffInfo", &AttackInfo::attackBoxBuffInfo)
      .Field("buffAgainstBonusEffects", &AttackInfo::buffAgainstBonusEffects)
      .Field("damBonusByDistance", &AttackInfo::damBonusByDistance)
      .Field("hitEffectType", &AttackInfo::hitEffectType)
      .Field("hitEffectIntensity", &AttackInfo::hitEffectIntensity)
      .Field("forceApplyHitEffect", &AttackInfo::forceApplyHitEffect)
      .Field("ignoreHitEffect", &AttackInfo::ignoreHitEffect)
      .Field("flinchDirMode", &AttackInfo::flinchDirMode)
      .Field("ignoreArmorOnFlinch", &AttackInfo::ignoreArmorOnFlinch)
      .Field("pauseFrame", &AttackInfo::pauseFrame)
      .Field("cameraShake", &AttackInfo::cameraShake)
      .Field("cameraShakeIntensity", &AttackInfo::cameraShakeIntensity)
      .Field("motionBlur", &AttackInfo::motionBlur)
      .Field("motionBlurIntensity", &AttackInfo::motionBlurIntensity)
      .Field("enableBattleCamera", &AttackInfo::enableBattleCamera)
      .Field("battleCameraArg", &AttackInfo::battleCameraArg)
      .Field("hitOnEffectProvider", &AttackInfo::hitOnEffectProvider);
}

// `target` is not registered, because it is found anew in each pass of the state.
ENGINE_RECORD(AttackBuffInfo) {
  type.Field("targetType", &AttackBuffInfo::targetType)
      .Field("effectName", &AttackBuffInfo::effectName)
      .Field("startFrame", &AttackBuffInfo::startFrame)
      .Field("removeOnEnd", &AttackBuffInfo::removeOnEnd)
      .Field("loadPlayerEffectDataFromConfig", &AttackBuffInfo::loadPlayerEffectDataFromConfig);
}

void AttackInfo::Start(CharacterAttackController& controller) {
  if (executing) return;
  // Hits copy this position into their context, so it stays where the attacker stood when the box
  // opened, however far he has moved since.
  characterPosOnStart = controller.GetTransform().GetPosition();
  executing = true;
  controller.BeginAttack(*this);
}

// Has to come before `Reset`, which clears `executing` without closing anything: after that this
// call does nothing, and the box stays in the controller's list.
void AttackInfo::Stop(CharacterAttackController& controller) {
  // Cleared first: the last hits may end the state, which then stops this record again.
  if (std::exchange(executing, false)) controller.EndAttack(*this);
}

// Copies without looking at the values, so a 0 in the skill replaces a designer's number too.
// Shape, timing and camera settings are not touched.
void AttackInfo::Load(const SkillDetail& detail) {
  attackType = detail.attackType;
  attackSkillType = detail.attackSkillType;
  tpDamage = detail.tpDamage;
  attackEfficiency = detail.efficiency;
  effectID = detail.effectID;
  critRatio = detail.critRatio;
  spRecOnTarDead = static_cast<float>(detail.spRecOnTarDead);
  hitBlood = detail.hitBlood;
  hitBloodHPRatio = detail.hitBloodHPRatio;
  furyIncreasement = detail.furyIncreasement;
  hitsIncreasement = detail.hitsIncreasement;
  spIncreasement = detail.spIncreasement;
  buffAgainstBonusEffects = detail.buffAgainstBonusEffects;
  buffDamage = detail.buffDamage;
  // The exception to the plain copying: a skill that names no buff effect leaves the designer's
  // buff in place.
  if (!detail.attackBoxBuffInfo.effectName.empty()) attackBoxBuffInfo.CopyFrom(detail.attackBoxBuffInfo);
}

// The result is built once and kept inside the record, so a provider that is exchanged later has
// no effect, and the pointer is good only as long as the record. On null, `MakeContext` turns to
// the controller's effects.
const HitOnInfo* AttackInfo::hitOnInfo() {
  if (!hitOnInfo_ && hitOnEffectProvider) CharacterUtils::SetupHitOnInfo(hitOnInfo_.emplace(), hitOnEffectProvider);
  return hitOnInfo_ ? &*hitOnInfo_ : nullptr;
}

}  // namespace quillmoor
