#pragma once

#include <optional>

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "foundation/vocabulary/combat/hit_on_info.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"

namespace quillmoor {

class CharacterAttackController;
class FightableCharacter;

/// One attack box of a state: its shape, when it is open and what its hits do. An open box refers to its record, so the
/// list that holds the record must not be reallocated meanwhile.
struct AttackInfo : Tracked {
  /// Opens the box, unless it is open.
  void Start(CharacterAttackController& controller);
  /// Closes the box, if it is open. The hits that it still has queued land before this returns.
  void Stop(CharacterAttackController& controller);
  /// For a new pass of the state.
  void Reset() {
    loopedTimes = 0;
    executing = false;
  }
  /// Takes the numbers of one attack of a skill in place of the designer's.
  void Load(const SkillDetail& detail);
  /// Which attack of the skill has the numbers for the box at this position of its list.
  int SkillAttackIndex(int position) const { return specifiedAttackIndex >= 1 ? specifiedAttackIndex - 1 : position; }
  /// The attack's own effects and sounds; null without a provider.
  const HitOnInfo* hitOnInfo();

  AttackBoxType attackBoxType = AttackBoxType::Box;
  AttackBoxLayer attackBoxLayer = AttackBoxLayer::AttackBox;
  Vector3 boxSize;
  float sphereRadius = 1.0f;
  float sphereHeight = 2.0f;          ///< When the sphere template is a capsule; at least twice the radius.
  Vector3 boxOffset;                  ///< From the attach point to the bottom and rear of the volume.
  Vector3 boxRotation;                ///< Local Euler degrees.
  Vector3 cubeBoxScaleChange;         ///< Growth in each animation frame.
  float sphereBoxScaleChange = 0.0f;  ///< The same, of the radius and the height.
  float limitAngle = 0.0f;            ///< Degrees to either side within which bodies are hit; 0 for no limit.
  Vector3 limitAngleOffset;           ///< The tip of that sector, in the attacker's space.
  Ref<Transform> targetToAttach;      ///< None for the attacker itself.
  bool isTrigger = false;             ///< Only reports contacts to the controller, and never hits.

  int startFrame = 0;
  int endFrame = 0;   ///< When not after the start, the box stays open until the state ends.
  bool loop = false;  ///< Opens again, `maxLoopTimes` times.
  int maxLoopTimes = 0;
  int loopIntervalFrame = 0;

  // Replaced by the skill's numbers, where the character has any. `AttackContext` says what they mean.
  int specifiedAttackIndex = 0;  ///< Which attack of the skill, counted from 1; 0 for the box's position in its list.
  AttackType attackType = AttackType::PhysicalAttack;
  AttackSkillType attackSkillType = AttackSkillType::MeleeSkill;
  float attackEfficiency = 1.0f;
  int effectID = 0;  ///< A row of the attacker's attack effect table.
  float hitBlood = 0.0f;
  float hitBloodHPRatio = 0.0f;
  float critRatio = 0.0f;
  float spRecOnTarDead = 0.0f;
  float tpDamage = 0.0f;
  float buffDamage = 0.0f;
  int furyIncreasement = 0;
  int hitsIncreasement = 0;
  int spIncreasement = 0;
  AttackBoxBuffInfo attackBoxBuffInfo;
  std::vector<StatusEffectBonusEffect> buffAgainstBonusEffects;

  float damBonusByDistance = 0.0f;
  HitEffectType hitEffectType = HitEffectType::None;
  HitEffectIntensity hitEffectIntensity = HitEffectIntensity::Min;
  bool forceApplyHitEffect = false;
  bool ignoreHitEffect = false;
  FlinchDirMode flinchDirMode = FlinchDirMode::AttackerAsCenter;
  bool ignoreArmorOnFlinch = false;

  bool pauseFrame = true;  ///< The local player's hits stop both characters for a moment.
  CameraShakeMode cameraShake = CameraShakeMode::None;
  CameraShakeIntensity cameraShakeIntensity = CameraShakeIntensity::Normal;
  MotionBlurMode motionBlur = MotionBlurMode::None;
  MotionBlurIntensity motionBlurIntensity = MotionBlurIntensity::Noraml;
  bool enableBattleCamera = false;  ///< On a hit of the local player.
  BattleCameraArgs battleCameraArg;
  AssetRef<SceneObject> hitOnEffectProvider;

  // Kept by the state that runs the attack.
  Vector3 characterPosOnStart;
  int projectileID = 0;
  Ref<SceneObject> attackBox;
  float frameRate = 0.0f;    ///< Of the state's clip; at 0 the box grows by the second instead.
  float frameLength = 0.0f;  ///< Frames from start to end.
  int loopedTimes = 0;
  bool executing = false;

 private:
  std::optional<HitOnInfo> hitOnInfo_;
};

/// A status effect that an attack state puts on someone at one of its frames.
struct AttackBuffInfo {
  using Target = AttackBuffTarget;

  Target targetType = Target::Self;
  std::string effectName;
  int startFrame = 0;
  bool removeOnEnd = false;
  bool loadPlayerEffectDataFromConfig = false;  ///< With its table row, at the level of the state's skill.

  Ref<FightableCharacter> target;  ///< Who got it in this pass of the state.
};

}  // namespace quillmoor
