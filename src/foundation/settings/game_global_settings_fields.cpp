// How the tuning values are written in the start-up scene.

#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"

namespace quillmoor {

// In each record the string is the name used in the scene and the member pointer says where the
// value belongs. The two are independent, so a member can be renamed as long as its string stays
// as the scene has it.
ENGINE_RECORD(GameGlobalSettings::RendererOperatorPriority) {
  using Self = GameGlobalSettings::RendererOperatorPriority;
  type.Field("occlusionOperator", &Self::occlusionOperator);
}

// The component holds this record through a shared pointer, unlike the other groups, which it
// holds by value.
ENGINE_RECORD(GameGlobalSettings::PostEffectOptions) {
  using Self = GameGlobalSettings::PostEffectOptions;
  // The names are flat, so the effect they belong to is easy to mistake: iterations and downSample
  // are for bloom, blurIterations and glowSamples for glow.
  type.Field("enableVignetteGlobal", &Self::enableVignetteGlobal)
      .Field("enableMotionBlurGlobal", &Self::enableMotionBlurGlobal)
      .Field("enableEffectDistortionGlobal", &Self::enableEffectDistortionGlobal)
      .Field("enableBloomGlobal", &Self::enableBloomGlobal)
      .Field("enableGlowGlobal", &Self::enableGlowGlobal)
      .Field("iterations", &Self::iterations)
      .Field("downSample", &Self::downSample)
      .Field("bloomOffset", &Self::bloomOffset)
      .Field("bloomTransparency", &Self::bloomTransparency)
      .Field("contAvgColor", &Self::contAvgColor)
      .Field("contrast", &Self::contrast)
      .Field("saturation", &Self::saturation)
      .Field("blurIterations", &Self::blurIterations)
      .Field("glowSamples", &Self::glowSamples)
      .Field("blurSpreadInner", &Self::blurSpreadInner)
      .Field("glowAdd", &Self::glowAdd)
      .Field("motionBlurPower", &Self::motionBlurPower)
      .Field("motionBlurRange", &Self::motionBlurRange)
      .Field("motionBlurTime", &Self::motionBlurTime)
      .Field("motionBlurLum", &Self::motionBlurLum)
      .Field("motionBlurSample", &Self::motionBlurSample)
      .Field("effectDistortionSamples", &Self::effectDistortionSamples)
      .Field("distortionSpeed", &Self::distortionSpeed)
      .Field("distortionForce", &Self::distortionForce)
      .Field("distortionNoiseTex", &Self::distortionNoiseTex)
      .Field("vignetteTex", &Self::vignetteTex)
      .Field("resolutionVeryHigh", &Self::resolutionVeryHigh)
      .Field("resolutionHigh", &Self::resolutionHigh)
      .Field("resolutionMid", &Self::resolutionMid)
      .Field("resolutionLow", &Self::resolutionLow);
}

// Colours, sky box, monsters and characters each have their own smooth time, so changing one
// fade's length leaves the others as they are.
ENGINE_RECORD(GameGlobalSettings::ShaderControllerOptions) {
  using Self = GameGlobalSettings::ShaderControllerOptions;
  // Linear fog thickens evenly from fogNear to fogFar: with the defaults 0 and 300, a point 150
  // units away is half fogged. The two must differ, or that range is empty.
  type.Field("sceneColor", &Self::sceneColor)
      .Field("waterColor", &Self::waterColor)
      .Field("plantColor", &Self::plantColor)
      .Field("groundColor", &Self::groundColor)
      .Field("colorSmoothTime", &Self::colorSmoothTime)
      .Field("skyBoxSmoothTime", &Self::skyBoxSmoothTime)
      .Field("skyBoxSrcRate", &Self::skyBoxSrcRate)
      .Field("skyBoxDestRate", &Self::skyBoxDestRate)
      .Field("FogColor", &Self::FogColor)
      .Field("fogMode", &Self::fogMode)
      .Field("fogNear", &Self::fogNear)
      .Field("fogFar", &Self::fogFar)
      .Field("monsterShaderHigh", &Self::monsterShaderHigh)
      .Field("monsterShaderLow", &Self::monsterShaderLow)
      .Field("charactorOutlineAlphaLow", &Self::charactorOutlineAlphaLow)
      .Field("charactorOutlineAlphaHigh", &Self::charactorOutlineAlphaHigh)
      .Field("monsterSmoothTime", &Self::monsterSmoothTime)
      .Field("monsterSrcRate", &Self::monsterSrcRate)
      .Field("monsterDestRate", &Self::monsterDestRate)
      .Field("charactorSmoothTime", &Self::charactorSmoothTime)
      .Field("charactorSrcRate", &Self::charactorSrcRate)
      .Field("charactorDestRate", &Self::charactorDestRate);
}

// winCameraMaxTime is an integer and takes whole seconds only, while transferCompletedDelay can
// hold fractions.
ENGINE_RECORD(GameGlobalSettings::SceneManagementOptions) {
  using Self = GameGlobalSettings::SceneManagementOptions;
  type.Field("winCameraMaxTime", &Self::winCameraMaxTime)
      .Field("transferCompletedDelay", &Self::transferCompletedDelay);
}

// The two HitOnInfo members are not listed because SetupHitOption fills them from these providers.
// The providers must be set before Created runs, and a later change needs SetupHitOption again.
ENGINE_RECORD(GameGlobalSettings::HitOption) {
  using Self = GameGlobalSettings::HitOption;
  type.Field("hitOnEffectProvider", &Self::hitOnEffectProvider)
      .Field("hitOnEffectOnParriedProvider", &Self::hitOnEffectOnParriedProvider);
}

// weaponType is the key that FindHitOption compares, so an entry left at WeaponType::None is found
// only by a search for None.
ENGINE_RECORD(GameGlobalSettings::WeaponOption) {
  using Self = GameGlobalSettings::WeaponOption;
  type.Field("weaponType", &Self::weaponType).Field("option", &Self::option);
}

// Order matters when a weapon type appears twice, since only the first entry is reached. A type
// without an entry makes the getters return null, so their callers need a check.
ENGINE_RECORD(GameGlobalSettings::WeaponHitOptions) {
  using Self = GameGlobalSettings::WeaponHitOptions;
  type.Field("hitOptions", &Self::hitOptions);
}

ENGINE_RECORD(GameGlobalSettings::AnimationOptions) {
  using Self = GameGlobalSettings::AnimationOptions;
  // A factor, not a rate: 1.0 leaves the speed alone, and 2.0 plays a one-second animation in half
  // a second.
  type.Field("animationSpeed", &Self::animationSpeed);
}

ENGINE_RECORD(GameGlobalSettings::CameraStateOptions) {
  using Self = GameGlobalSettings::CameraStateOptions;
  // By default the out distance of 20 lies above the in distance of 15, which leaves a band of 5
  // units between the two thresholds. Keep that order when tuning either one, because equal values
  // reduce them to a single threshold.
  type.Field("delayTimeToIdle", &Self::delayTimeToIdle)
      .Field("detectInterval", &Self::detectInterval)
      .Field("distanceBattleIn", &Self::distanceBattleIn)
      .Field("distanceBattleOut", &Self::distanceBattleOut);
}

ENGINE_RECORD(GameGlobalSettings::CameraTargetOptions) {
  using Self = GameGlobalSettings::CameraTargetOptions;
  // The speeds are distances per second, not durations: at 2 units per second, a shift of the full
  // 3 units takes 1.5 seconds.
  type.Field("maxDistanceToFollowTarget", &Self::maxDistanceToFollowTarget)
      .Field("fadeInSpeed", &Self::fadeInSpeed)
      .Field("fadeOutSpeed", &Self::fadeOutSpeed)
      .Field("ignoreHeight", &Self::ignoreHeight);
}

// The two nested groups have their own records above, so a new camera value belongs in one of
// those or directly here, but must be described in the record of the struct that holds it.
ENGINE_RECORD(GameGlobalSettings::CameraOptions) {
  using Self = GameGlobalSettings::CameraOptions;
  type.Field("cameraStateOptions", &Self::cameraStateOptions)
      .Field("cameraTargetOptions", &Self::cameraTargetOptions)
      .Field("globalShakeMode", &Self::globalShakeMode)
      .Field("globalShakeIntensity", &Self::globalShakeIntensity);
}

ENGINE_RECORD(GameGlobalSettings::ModePropertyBonus) {
  using Self = GameGlobalSettings::ModePropertyBonus;
  // An entry counts as found even when its bonus is 0, so a mode can be listed with 0 to switch
  // the default of 0.3 off for it.
  type.Field("modeType", &Self::modeType).Field("propertyBonus", &Self::propertyBonus);
}

// With the default factors, defence 280 against a level 1 attacker takes 280 / (280 + 200 + 80) =
// 0.5 of the damage away. Against level 10 the share drops to 280 / 1280, about 0.22.
ENGINE_RECORD(GameGlobalSettings::DamageFormula) {
  using Self = GameGlobalSettings::DamageFormula;
  // At least one of the two damResFactor values must stay above 0. With both at 0 the fraction
  // becomes D / D, so every positive defence would take away all the damage, and zero defence
  // would give 0 / 0. The extra shares refer to the base damage: 100 with critDamFactor 0.5 gains
  // 50.
  type.Field("defaultPropertyBnous", &Self::defaultPropertyBnous)
      .Field("modePropertyBonus", &Self::modePropertyBonus)
      .Field("damResFactor", &Self::damResFactor)
      .Field("damResFactorByAttackerLevel", &Self::damResFactorByAttackerLevel)
      .Field("critDamFactor", &Self::critDamFactor)
      .Field("backAttDamFactor", &Self::backAttDamFactor)
      .Field("floatAttDamFactor", &Self::floatAttDamFactor)
      .Field("maxDefenceRate", &Self::maxDefenceRate)
      .Field("maxDamResistEnh", &Self::maxDamResistEnh);
}

ENGINE_RECORD(GameGlobalSettings::BattleFormulaOptions) {
  using Self = GameGlobalSettings::BattleFormulaOptions;
  // The attacker's pause is one fixed number, but the defender's is a list, and that list is empty
  // until the scene fills it.
  type.Field("damageFormula", &Self::damageFormula)
      .Field("pauseFramesOnAttack", &Self::pauseFramesOnAttack)
      .Field("assistChainDetectRadius", &Self::assistChainDetectRadius)
      .Field("pauseFramesOnDamageArr", &Self::pauseFramesOnDamageArr)
      .Field("enableAssistArmorDamage", &Self::enableAssistArmorDamage);
}

// Used twice in AttackLockingOptions, once for each locking preference. Both copies start at 1 and
// 1, so the preferences carry the same weights until the scene sets them apart.
ENGINE_RECORD(GameGlobalSettings::LockWeight) {
  using Self = GameGlobalSettings::LockWeight;
  type.Field("angle", &Self::angle).Field("distance", &Self::distance);
}

ENGINE_RECORD(GameGlobalSettings::AttackLockingOptions) {
  using Self = GameGlobalSettings::AttackLockingOptions;
  // keepLockingAngle is measured from the facing to one side, so 30 means a cone 60 degrees wide.
  // defaultLockInfo is optional: having none differs from having one with default values.
  type.Field("keepLockingAngle", &Self::keepLockingAngle)
      .Field("defaultLockingPref", &Self::defaultLockingPref)
      .Field("defaultLockInfo", &Self::defaultLockInfo)
      .Field("lockWeightAnglePref", &Self::lockWeightAnglePref)
      .Field("lockWeightDistancePref", &Self::lockWeightDistancePref);
}

// There is no entry for other weight classes, because GetWeightFactor answers 0 for them without
// reading the record. Flinching and floating each have their own copy, so they can be tuned
// separately.
ENGINE_RECORD(GameGlobalSettings::WeightFactor) {
  using Self = GameGlobalSettings::WeightFactor;
  type.Field("min", &Self::min).Field("med", &Self::med).Field("max", &Self::max);
}

ENGINE_RECORD(GameGlobalSettings::InteractStateInfo) {
  using Self = GameGlobalSettings::InteractStateInfo;
  // Both sides of the pair are plain text, so the compiler cannot notice when a state or an object
  // type is renamed and the scene still has the old name.
  type.Field("objectTypeName", &Self::objectTypeName).Field("playerStateName", &Self::playerStateName);
}

ENGINE_RECORD(GameGlobalSettings::HeadFXArgs) {
  using Self = GameGlobalSettings::HeadFXArgs;
  // fxSpace counts from one effect to the next: at 0.5, three effects span 1.0 from the first to
  // the last. At the default 0 there is no space between them.
  type.Field("heightOffset", &Self::heightOffset).Field("fxSpace", &Self::fxSpace);
}

// accumulatedTagFXNames goes by position: three stacks use index 2, and a list of three names has
// no mark for a fourth stack. Inserting a name in the middle shifts the marks of all higher
// counts.
ENGINE_RECORD(GameGlobalSettings::CharacterOptions) {
  using Self = GameGlobalSettings::CharacterOptions;
  // charcterSafePosY must lie below the lowest ground that a character can stand on, or one
  // standing there would count as fallen.
  type.Field("maxFuryValue", &Self::maxFuryValue)
      .Field("charcterSafePosY", &Self::charcterSafePosY)
      .Field("hudPivotOffset", &Self::hudPivotOffset)
      .Field("floatingPivotOffset", &Self::floatingPivotOffset)
      .Field("stateDialogueTextTriggerProbability", &Self::stateDialogueTextTriggerProbability)
      .Field("weightFlinchFactor", &Self::weightFlinchFactor)
      .Field("weightFloatFactor", &Self::weightFloatFactor)
      .Field("enableAttackImmuneProtect", &Self::enableAttackImmuneProtect)
      .Field("maxHitEffectTimes", &Self::maxHitEffectTimes)
      .Field("injuryImmuneMask", &Self::injuryImmuneMask)
      .Field("armorFX", &Self::armorFX)
      .Field("allowedStatesOnLock", &Self::allowedStatesOnLock)
      .Field("moveStates", &Self::moveStates)
      .Field("accumulatedTagFXNames", &Self::accumulatedTagFXNames)
      .Field("interactStateInfos", &Self::interactStateInfos)
      .Field("headFXArgs", &Self::headFXArgs)
      .Field("attackBoxCube", &Self::attackBoxCube)
      .Field("attackBoxSphere", &Self::attackBoxSphere)
      .Field("wallLayer", &Self::wallLayer)
      .Field("invincibleResistHUDSize", &Self::invincibleResistHUDSize)
      .Field("springDynamicRatioRecoveryTime", &Self::springDynamicRatioRecoveryTime);
}

ENGINE_RECORD(GameGlobalSettings::ProtectInfo) {
  using Self = GameGlobalSettings::ProtectInfo;
  // The values work as a pair, for example 5 hits within 2.0 seconds. Both default to 0, so the
  // protection stays off until the scene gives at least a time.
  type.Field("damagedCount", &Self::damagedCount).Field("damagedTime", &Self::damagedTime);
}

// The keywords are matched against part of a name, so each must be distinct enough not to occur in
// the names of the other kinds.
ENGINE_RECORD(GameGlobalSettings::ShaderSwitch) {
  using Self = GameGlobalSettings::ShaderSwitch;
  // The queue numbers matter relative to each other. The character comes before the weapon for
  // show, 1999 against 2000, but after it normally, 2998 against 2990, so changing one value alone
  // can reverse the pair.
  type.Field("keywordCharactor", &Self::keywordCharactor)
      .Field("keywordWepon", &Self::keywordWepon)
      .Field("keyworFace", &Self::keyworFace)
      .Field("keywordSelfShadowOn", &Self::keywordSelfShadowOn)
      .Field("shadeQueuerCharacterShow", &Self::shadeQueuerCharacterShow)
      .Field("shadeQueuerCharacterNormal", &Self::shadeQueuerCharacterNormal)
      .Field("shadeQueuerWeaponShow", &Self::shadeQueuerWeaponShow)
      .Field("shadeQueuerWeaponNormal", &Self::shadeQueuerWeaponNormal)
      .Field("shaderCharacterNormal", &Self::shaderCharacterNormal)
      .Field("shaderCharacterLogin", &Self::shaderCharacterLogin)
      .Field("shaderCharacterBattle", &Self::shaderCharacterBattle)
      .Field("shaderCharacterShow", &Self::shaderCharacterShow)
      .Field("shaderCharacterSelfShadowMatcap", &Self::shaderCharacterSelfShadowMatcap);
}

ENGINE_RECORD(GameGlobalSettings::PlayerSwitch) {
  using Self = GameGlobalSettings::PlayerSwitch;
  // cooldownAfterChangeOther is a lower bound, not a fixed wait: a slot with 12 seconds left keeps
  // them, while one with 0.4 left is raised to 1.
  type.Field("cooldownOnStart", &Self::cooldownOnStart)
      .Field("cooldownAfterChange", &Self::cooldownAfterChange)
      .Field("cooldownAfterAssist", &Self::cooldownAfterAssist)
      .Field("cooldownAfterChangeOther", &Self::cooldownAfterChangeOther)
      .Field("buffToAddWhenAutoSwitchOnDead", &Self::buffToAddWhenAutoSwitchOnDead);
}

// protectInfo works only together with protectModeTypes. That list is empty by default, so setting
// a count and a time has no effect until the room's mode is listed as well.
ENGINE_RECORD(GameGlobalSettings::PlayerOptions) {
  using Self = GameGlobalSettings::PlayerOptions;
  // protectionState holds a state's name as text and by default equals StateNames::Dodge, so the
  // two have to be renamed together.
  type.Field("clearLockingTargetTimeOnRun", &Self::clearLockingTargetTimeOnRun)
      .Field("attackTriggerFrameOffset", &Self::attackTriggerFrameOffset)
      .Field("respondTimeOfAssRotByOpponent", &Self::respondTimeOfAssRotByOpponent)
      .Field("playerAttackTargetFX", &Self::playerAttackTargetFX)
      .Field("protectInfo", &Self::protectInfo)
      .Field("protectModeTypes", &Self::protectModeTypes)
      .Field("protectionState", &Self::protectionState)
      .Field("hitGateEffectName", &Self::hitGateEffectName)
      .Field("hitGateEffectPlayInterval", &Self::hitGateEffectPlayInterval)
      .Field("bornSpRatio", &Self::bornSpRatio)
      .Field("shaderSwitch", &Self::shaderSwitch)
      .Field("playerSwitch", &Self::playerSwitch);
}

ENGINE_RECORD(GameGlobalSettings::PlayerAIOptions) {
  using Self = GameGlobalSettings::PlayerAIOptions;
  // The upper response frame is excluded, so the defaults 2 and 10 allow 2 to 9, eight values.
  // Keep the minimum below the maximum, or the range is empty. dodgeAngleRange counts to either
  // side, so 90 covers the whole half circle in front.
  type.Field("selfPlayerStrategyLevel", &Self::selfPlayerStrategyLevel)
      .Field("dodgeTargetAvailableFrame", &Self::dodgeTargetAvailableFrame)
      .Field("dodgeResponseFrameMin", &Self::dodgeResponseFrameMin)
      .Field("dodgeResponseFrameMax", &Self::dodgeResponseFrameMax)
      .Field("dodgeAngleRange", &Self::dodgeAngleRange)
      .Field("dodgeChargeCooldown", &Self::dodgeChargeCooldown)
      .Field("dodgeBackProbability", &Self::dodgeBackProbability);
}

ENGINE_RECORD(GameGlobalSettings::MonsterOptions) {
  using Self = GameGlobalSettings::MonsterOptions;
  // The material is a reference to an asset, while the effect is a BaseFX stored by value, like
  // armorFX in CharacterOptions.
  type.Field("monsterFuryMaterial", &Self::monsterFuryMaterial).Field("armorBrokenFX", &Self::armorBrokenFX);
}

// vAttenuation must stay below 1 for the bounces to die down. After a landing at speed 2.0, the
// default 0.5 leaves 1.0, then 0.5, 0.25, 0.125 and 0.0625, which is the first value under the
// stopSpeedV of 0.1.
ENGINE_RECORD(GameGlobalSettings::DropArgs) {
  using Self = GameGlobalSettings::DropArgs;
  // Gravity is signed and points down when negative. Each minimum speed should not exceed its
  // maximum.
  type.Field("bornHeight", &Self::bornHeight)
      .Field("gravity", &Self::gravity)
      .Field("hSpeedMin", &Self::hSpeedMin)
      .Field("hSpeedMax", &Self::hSpeedMax)
      .Field("vSpeedMin", &Self::vSpeedMin)
      .Field("vSpeedMax", &Self::vSpeedMax)
      .Field("hAttenuation", &Self::hAttenuation)
      .Field("vAttenuation", &Self::vAttenuation)
      .Field("stopSpeedV", &Self::stopSpeedV);
}

ENGINE_RECORD(GameGlobalSettings::RewardPreloadInfo) {
  using Self = GameGlobalSettings::RewardPreloadInfo;
  // The count belongs to one prefab, so three entries with the default of 5 come to 15 objects.
  type.Field("preloadCount", &Self::preloadCount).Field("prefabName", &Self::prefabName);
}

ENGINE_RECORD(GameGlobalSettings::RewardOptions) {
  using Self = GameGlobalSettings::RewardOptions;
  // The two fly values concern only the way to the hero; the bounce has its own speeds and gravity
  // in dropArgs.
  type.Field("flySpeed", &Self::flySpeed)
      .Field("flyAceleration", &Self::flyAceleration)
      .Field("dropArgs", &Self::dropArgs)
      .Field("preloadInfos", &Self::preloadInfos);
}

ENGINE_RECORD(GameGlobalSettings::ResourceOptions) {
  using Self = GameGlobalSettings::ResourceOptions;
  // The lifetime of 300 seconds is five minutes. The preload limit holds for each monster type and
  // not in total, so four types may reach 24.
  type.Field("resourceCacheLifetimeInSec", &Self::resourceCacheLifetimeInSec)
      .Field("maxAmountToPreloadPerMonsterType", &Self::maxAmountToPreloadPerMonsterType);
}

ENGINE_RECORD(GameGlobalSettings::FlowLightingArgs) {
  using Self = GameGlobalSettings::FlowLightingArgs;
  // The colour names go from color to color3 because the struct has no member between them. With
  // nothing set, the numbers are 0 and the colours clear.
  type.Field("alpha", &Self::alpha)
      .Field("power", &Self::power)
      .Field("speed", &Self::speed)
      .Field("color", &Self::color)
      .Field("color3", &Self::color3)
      .Field("color4", &Self::color4);
}

ENGINE_RECORD(GameGlobalSettings::EquipFlowLighting) {
  using Self = GameGlobalSettings::EquipFlowLighting;
  // GetEquipFlowLighting wants the exact level and does not fall back to a lower one: with entries
  // for 3 and 5, a request for 4 gives null. An entry left at the default level 0 is the one that
  // weapons use.
  type.Field("starLevel", &Self::starLevel).Field("flowLightingArgs", &Self::flowLightingArgs);
}

ENGINE_RECORD(GameGlobalSettings::MiniMapOptions) {
  using Self = GameGlobalSettings::MiniMapOptions;
  type.Field("characterMark", &Self::characterMark)
      .Field("selfColor", &Self::selfColor)
      .Field("friendColor", &Self::friendColor)
      .Field("opponentColor", &Self::opponentColor);
}

ENGINE_RECORD(GameGlobalSettings::PlannerShadowOptions) {
  using Self = GameGlobalSettings::PlannerShadowOptions;
  // The fourth component is the opacity: with ordinary alpha blending, black at 0.6 leaves 40
  // percent of the ground's brightness.
  type.Field("shadowColor", &Self::shadowColor).Field("shadowFalloff", &Self::shadowFalloff);
}

ENGINE_RECORD(GameGlobalSettings::PlanerReflectionOptions) {
  using Self = GameGlobalSettings::PlanerReflectionOptions;
  type.Field("validDistanceToMainCamera", &Self::validDistanceToMainCamera);
}

// The only component here; the records above are data nested in it. Instance is static and not
// described, since Created sets it at run time.
ENGINE_TYPE(GameGlobalSettings, Component) {
  // A new group needs its own record above, a member in the class and a line in this list. Code
  // that keeps a copy of the postEffectOptions pointer goes on seeing the old record once another
  // is put in its place.
  type.Field("rendererOperatorPriority", &GameGlobalSettings::rendererOperatorPriority)
      .Field("postEffectOptions", &GameGlobalSettings::postEffectOptions)
      .Field("shaderControllerOptions", &GameGlobalSettings::shaderControllerOptions)
      .Field("sceneManagementOptions", &GameGlobalSettings::sceneManagementOptions)
      .Field("weaponHitOptions", &GameGlobalSettings::weaponHitOptions)
      .Field("animationOptions", &GameGlobalSettings::animationOptions)
      .Field("cameraOptions", &GameGlobalSettings::cameraOptions)
      .Field("battleFormulaOptions", &GameGlobalSettings::battleFormulaOptions)
      .Field("attackLockingOptions", &GameGlobalSettings::attackLockingOptions)
      .Field("characterOptions", &GameGlobalSettings::characterOptions)
      .Field("playerOptions", &GameGlobalSettings::playerOptions)
      .Field("playerAIOptions", &GameGlobalSettings::playerAIOptions)
      .Field("monsterOptions", &GameGlobalSettings::monsterOptions)
      .Field("rewardOptions", &GameGlobalSettings::rewardOptions)
      .Field("resourceOptions", &GameGlobalSettings::resourceOptions)
      .Field("equipFlowLightings", &GameGlobalSettings::equipFlowLightings)
      .Field("miniMapOptions", &GameGlobalSettings::miniMapOptions)
      .Field("plannerShadowOptions", &GameGlobalSettings::plannerShadowOptions)
      .Field("planerReflectionOptions", &GameGlobalSettings::planerReflectionOptions);
}

}  // namespace quillmoor
