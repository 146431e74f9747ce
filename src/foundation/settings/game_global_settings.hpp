#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"
#include "foundation/vocabulary/character_kinds.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "foundation/vocabulary/combat/hit_on_info.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"

namespace engine {
class Shader;
}

namespace quillmoor {

/// Every value with which the designers tune the battles. The start-up scene holds one, and gives the real values.
class GameGlobalSettings : public Component {
 public:
  struct RendererOperatorPriority {
    int occlusionOperator = 5;  ///< Of the operator that fades whatever hides the hero.
  };

  /// An effect runs when its component's own switch is on and so is its global one, unless the component ignores
  /// quality.
  struct PostEffectOptions {
    bool enableVignetteGlobal = true;
    bool enableMotionBlurGlobal = true;
    bool enableEffectDistortionGlobal = true;
    bool enableBloomGlobal = true;
    bool enableGlowGlobal = true;

    // Bloom and colour.
    int iterations = 2;
    int downSample = 4;
    float bloomOffset = 2.0f;
    float bloomTransparency = 0.45f;
    float contAvgColor = 0.1f;
    float contrast = 1.1f;
    float saturation = 1.23f;

    // Glow.
    int blurIterations = 2;
    int glowSamples = 4;
    float blurSpreadInner = 2.0f;
    float glowAdd = 1.5f;

    float motionBlurPower = 0.1f;
    float motionBlurRange = 40.0f;
    float motionBlurTime = 0.7f;  ///< Seconds.
    float motionBlurLum = 0.01f;
    float motionBlurSample = 0.4f;

    int effectDistortionSamples = 2;
    float distortionSpeed = 0.08f;
    float distortionForce = 0.013f;
    AssetRef<Texture> distortionNoiseTex;
    AssetRef<Texture> vignetteTex;

    // The scale of the picture at each quality level.
    float resolutionVeryHigh = 1.0f;
    float resolutionHigh = 0.8f;  ///< Also outside battles.
    float resolutionMid = 0.7f;
    float resolutionLow = 0.6f;
  };

  /// Where the scene shading controller fades to, and in how many seconds.
  struct ShaderControllerOptions {
    Color sceneColor = {0.486f, 0.302f, 0.29f};
    Color waterColor = {0.553f, 0.349f, 0.349f};
    Color plantColor = {0.545f, 0.153f, 0.153f};
    Color groundColor = {0.647f, 0.424f, 0.424f};
    float colorSmoothTime = 1.5f;

    float skyBoxSmoothTime = 1.5f;
    float skyBoxSrcRate = 0.0f;
    float skyBoxDestRate = 1.0f;

    Color FogColor = {0.486f, 0.188f, 0.188f};
    FogMode fogMode = FogMode::Linear;
    float fogNear = 0.0f;
    float fogFar = 300.0f;

    // Outlines.
    AssetRef<Shader> monsterShaderHigh;
    AssetRef<Shader> monsterShaderLow;
    float charactorOutlineAlphaLow = 0.0f;
    float charactorOutlineAlphaHigh = 1.0f;
    float monsterSmoothTime = 1.5f;  ///< At least 0.1.
    float monsterSrcRate = 0.0f;
    float monsterDestRate = 1.0f;
    float charactorSmoothTime = 1.5f;
    float charactorSrcRate = 0.0f;
    float charactorDestRate = 1.0f;
  };

  struct SceneManagementOptions {
    int winCameraMaxTime = 10;            ///< Seconds that the win camera waits for the hero at most.
    float transferCompletedDelay = 0.0f;  ///< Seconds from the end of a transfer until the black screen fades.
  };

  /// The default effects and sounds of a weapon type.
  struct HitOption {
    AssetRef<SceneObject> hitOnEffectProvider;
    AssetRef<SceneObject> hitOnEffectOnParriedProvider;

    // Filled from the providers.
    HitOnInfo hitOnInfo;
    HitOnInfo hitOnInfoOnParried;
  };

  struct WeaponOption {
    WeaponType weaponType = WeaponType::None;
    HitOption option;
  };

  struct WeaponHitOptions {
    std::vector<WeaponOption> hitOptions;
  };

  struct AnimationOptions {
    float animationSpeed = 1.0f;  ///< Scales every character animation.
  };

  /// When the camera changes between its idle, normal and battle framing.
  struct CameraStateOptions {
    float delayTimeToIdle = 3.0f;
    float detectInterval = 0.5f;
    float distanceBattleIn = 15.0f;
    float distanceBattleOut = 20.0f;
  };

  struct CameraTargetOptions {
    float maxDistanceToFollowTarget = 3.0f;
    float fadeInSpeed = 2.0f;  ///< Units per second.
    float fadeOutSpeed = 2.0f;
    bool ignoreHeight = false;
  };

  struct CameraOptions {
    CameraStateOptions cameraStateOptions;
    CameraTargetOptions cameraTargetOptions;
    CameraShakeMode globalShakeMode = CameraShakeMode::None;  ///< For the attacks that say UseGlobal.
    CameraShakeIntensity globalShakeIntensity = CameraShakeIntensity::Normal;
  };

  struct ModePropertyBonus {
    int modeType = 0;
    float propertyBonus = 0.0f;
  };

  struct DamageFormula {
    float defaultPropertyBnous = 0.3f;                 ///< Share of the damage gained, or lost, through the elements.
    std::vector<ModePropertyBonus> modePropertyBonus;  ///< The same for particular room modes.

    // Defence D takes D / (D + damResFactor + damResFactorByAttackerLevel * level) of the damage away.
    float damResFactor = 200.0f;
    float damResFactorByAttackerLevel = 80.0f;

    // Extra damage, as a share of the base damage.
    float critDamFactor = 0.5f;
    float backAttDamFactor = 0.3f;
    float floatAttDamFactor = 0.05f;

    float maxDefenceRate = 1.0f;
    float maxDamResistEnh = 0.75f;
  };

  struct BattleFormulaOptions {
    DamageFormula damageFormula;
    int pauseFramesOnAttack = 0;  ///< The attacker's hit-stop.
    float assistChainDetectRadius = 0.0f;
    std::vector<int> pauseFramesOnDamageArr;  ///< The defender's hit-stop is drawn from these.
    bool enableAssistArmorDamage = false;
  };

  struct LockWeight {
    float angle = 1.0f;
    float distance = 1.0f;
  };

  struct AttackLockingOptions {
    float keepLockingAngle = 30.0f;  ///< Degrees off the hero's facing within which a lock holds.
    LockingPreference defaultLockingPref = LockingPreference::Angle;
    std::optional<AutoLockInfo> defaultLockInfo;  ///< Tried when an attack's own request finds nobody.
    LockWeight lockWeightAnglePref;
    LockWeight lockWeightDistancePref;
  };

  /// A factor for each weight class of monsters.
  struct WeightFactor {
    float min = 0.8f;
    float med = 1.0f;
    float max = 1.2f;
  };

  /// The state in which the hero uses an interactive object of a type.
  struct InteractStateInfo {
    std::string objectTypeName;
    std::string playerStateName;
  };

  struct HeadFXArgs {
    float heightOffset = 0.0f;
    float fxSpace = 0.0f;  ///< Between neighbouring effects.
  };

  struct CharacterOptions {
    int maxFuryValue = 100;
    float charcterSafePosY = -10.0f;  ///< A character that falls below this is put back on the ground.
    float hudPivotOffset = 0.1f;
    float floatingPivotOffset = 0.1f;
    float stateDialogueTextTriggerProbability = 1.0f;
    WeightFactor weightFlinchFactor;
    WeightFactor weightFloatFactor;
    bool enableAttackImmuneProtect = false;
    int maxHitEffectTimes = 0;                   ///< Hit reactions in one combo before protection sets in.
    InvincibleStatusMask injuryImmuneMask = {};  ///< What that protection grants.
    BaseFX armorFX;
    std::vector<std::string> allowedStatesOnLock;
    std::vector<std::string> moveStates;             ///< The states in which status effects count distance moved.
    std::vector<std::string> accumulatedTagFXNames;  ///< Entry n - 1 marks an effect stacked n times.
    std::vector<InteractStateInfo> interactStateInfos;
    HeadFXArgs headFXArgs;
    AssetRef<SceneObject> attackBoxCube;
    AssetRef<SceneObject> attackBoxSphere;
    LayerMask wallLayer;  ///< What a puppet cannot be summoned through.
    int invincibleResistHUDSize = 0;
    float springDynamicRatioRecoveryTime = 1.0f;
  };

  /// A hero without armor who takes this many hits within this many seconds breaks free. Off while the time is 0.
  struct ProtectInfo {
    int damagedCount = 0;
    float damagedTime = 0.0f;
  };

  /// How a hero's materials are told apart, and what they get in each display mode.
  struct ShaderSwitch {
    std::string keywordCharactor = "CharacterGear";  ///< Part of a gear shader's name.
    std::string keywordWepon = "Weapon";             ///< Part of a weapon shader's name.
    std::string keyworFace = "face";                 ///< Part of a face material's name.
    std::string keywordSelfShadowOn;

    // Render queues.
    int shadeQueuerCharacterShow = 1999;
    int shadeQueuerCharacterNormal = 2998;
    int shadeQueuerWeaponShow = 2000;
    int shadeQueuerWeaponNormal = 2990;

    AssetRef<Shader> shaderCharacterNormal;
    AssetRef<Shader> shaderCharacterLogin;
    AssetRef<Shader> shaderCharacterBattle;
    AssetRef<Shader> shaderCharacterShow;
    AssetRef<Shader> shaderCharacterSelfShadowMatcap;
  };

  /// The cooldowns of the assist buttons, in seconds.
  struct PlayerSwitch {
    bool cooldownOnStart = false;
    float cooldownAfterChange = 30.0f;
    float cooldownAfterAssist = 10.0f;
    float cooldownAfterChangeOther = 1.0f;  ///< The least that the other slots wait after a switch.
    std::string buffToAddWhenAutoSwitchOnDead;
  };

  struct PlayerOptions {
    float clearLockingTargetTimeOnRun = 1.5f;
    int attackTriggerFrameOffset = 0;
    float respondTimeOfAssRotByOpponent = 0.5f;
    BaseFX playerAttackTargetFX;
    ProtectInfo protectInfo;
    std::vector<int> protectModeTypes;  ///< The room modes in which protectInfo applies.
    std::string protectionState = "Dodge";
    std::string hitGateEffectName = "Gate@fx_guan_attack";
    float hitGateEffectPlayInterval = 0.5f;
    float bornSpRatio = 1.0f;
    ShaderSwitch shaderSwitch;
    PlayerSwitch playerSwitch;
  };

  struct PlayerAIOptions {
    int selfPlayerStrategyLevel = 0;
    int dodgeTargetAvailableFrame = 10;  ///< How long an attacker stays the one to dodge.
    int dodgeResponseFrameMin = 2;
    int dodgeResponseFrameMax = 10;  ///< Exclusive.
    float dodgeAngleRange = 90.0f;   ///< Degrees to either side.
    float dodgeChargeCooldown = 5.0f;
    float dodgeBackProbability = 0.1f;
  };

  struct MonsterOptions {
    AssetRef<Material> monsterFuryMaterial;
    BaseFX armorBrokenFX;
  };

  /// How a dropped reward bounces.
  struct DropArgs {
    float bornHeight = 0.5f;
    float gravity = -10.0f;
    float hSpeedMin = 1.0f;
    float hSpeedMax = 2.0f;
    float vSpeedMin = 1.0f;
    float vSpeedMax = 2.0f;
    float hAttenuation = 0.7f;  ///< The share of the speed that survives a landing.
    float vAttenuation = 0.5f;
    float stopSpeedV = 0.1f;
  };

  struct RewardPreloadInfo {
    int preloadCount = 5;
    std::string prefabName;
  };

  struct RewardOptions {
    float flySpeed = 15.0f;  ///< Of a reward on its way to the hero.
    float flyAceleration = 5.0f;
    DropArgs dropArgs;
    std::vector<RewardPreloadInfo> preloadInfos;
  };

  struct ResourceOptions {
    float resourceCacheLifetimeInSec = 300.0f;
    int maxAmountToPreloadPerMonsterType = 6;
  };

  struct FlowLightingArgs {
    float alpha = 0.0f;
    float power = 0.0f;
    float speed = 0.0f;
    Color color = Color::clear;
    Color color3 = Color::clear;
    Color color4 = Color::clear;
  };

  /// The flowing light on equipment of a star level; weapons use level 0.
  struct EquipFlowLighting {
    int starLevel = 0;
    FlowLightingArgs flowLightingArgs;
  };

  struct MiniMapOptions {
    AssetRef<SceneObject> characterMark;
    Color selfColor = Color::white;
    Color friendColor = Color::green;
    Color opponentColor = Color::red;
  };

  struct PlannerShadowOptions {
    Color shadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
    float shadowFalloff = 0.25f;
  };

  struct PlanerReflectionOptions {
    float validDistanceToMainCamera = 200.0f;
  };

  /// The one that was created last.
  static inline Ref<GameGlobalSettings> Instance;

  // The first entry that matches, or null.
  const HitOnInfo* GetHitOnInfo(WeaponType weaponType) const;
  const HitOnInfo* GetHitOnInfoOnParried(WeaponType weaponType) const;
  const FlowLightingArgs* GetEquipFlowLighting(int starLevel) const;

  /// Rolls the dice for a state's speech bubble. All states have the same chance.
  bool CanTriggerStateTextDialogue(std::string_view stateName) const;

  /// 0 for an immovable monster.
  static float GetWeightFactor(const WeightFactor& setting, CharacterWeight weight);
  float GetWeightFlinchFactor(CharacterWeight weight) const;
  float GetWeightFloatFactor(CharacterWeight weight) const;

  /// The element bonus in the current room.
  float GetPropertyBonus() const;
  float GetPropertyBonus(int modeType) const;

  /// Fills every weapon type's hit records from its providers.
  void SetupHitOptions();
  static void SetupHitOption(HitOption& option);

  void Created() override;

  RendererOperatorPriority rendererOperatorPriority;
  /// Shared, because a scene may put its own record in this one's place.
  std::shared_ptr<PostEffectOptions> postEffectOptions = std::make_shared<PostEffectOptions>();
  ShaderControllerOptions shaderControllerOptions;
  SceneManagementOptions sceneManagementOptions;
  WeaponHitOptions weaponHitOptions;
  AnimationOptions animationOptions;
  CameraOptions cameraOptions;
  BattleFormulaOptions battleFormulaOptions;
  AttackLockingOptions attackLockingOptions;
  CharacterOptions characterOptions;
  PlayerOptions playerOptions;
  PlayerAIOptions playerAIOptions;
  MonsterOptions monsterOptions;
  RewardOptions rewardOptions;
  ResourceOptions resourceOptions;
  std::vector<EquipFlowLighting> equipFlowLightings;
  MiniMapOptions miniMapOptions;
  PlannerShadowOptions plannerShadowOptions;
  PlanerReflectionOptions planerReflectionOptions;

 private:
  const HitOption* FindHitOption(WeaponType weaponType) const;
};

}  // namespace quillmoor
