#pragma once

#include "characters/combat/attack_context.hpp"
#include "foundation/vocabulary/combat/layer_info.hpp"
#include "statemachine/fighting/attack_state_records.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// One attack of a combo, or one skill. At the frames of its clip it opens attack boxes, launches projectiles, summons
/// puppets and adds status effects. It does not chain attacks: its triggers do.
class AttackStateEx : public CharacterBaseState {
 public:
  /// When the lunge of the state's curve is stretched or shortened to end at the target.
  enum class CurveScaleType { None, AlwaysScale, ScaleOnNearer, ScaleOnFurther };

  /// Whom the character faces and lunges at.
  virtual Ref<FightableCharacter> GetLockingTarget();
  /// Whom its projectiles, puppets and buffs are aimed at; only the AI's attacks have one.
  virtual Ref<FightableCharacter> GetAttackTarget() { return nullptr; }
  virtual Vector3 GetAttackTargetInitPos();

  float GetAnimationSpeedEnhancement() override;
  float GetMoveCurveScale() override;
  bool syncOnDirChange() override { return enableFreeMove || autoLockTarget; }
  bool syncOnPosChange() override { return enableFreeMove && freeMove.moveSpeed != 0.0f; }

  void Destroyed() override;

  SkillShowInfo skillShow;
  AssistSkillShowInfo assistSkillShow;
  CameraSuspendingInfo cameraSuspending;
  std::vector<AttackInfo> attackInfos;
  std::vector<AttackBuffInfo> attackBuffInfos;
  std::vector<ProjectileInfo> projectiles;
  std::vector<BatchProjectileInfo> batchProjectiles;
  std::vector<PuppetInfo> puppets;
  std::vector<BattleCameraInfo> battleCameraInfos;  ///< Only for the local player.
  bool enableFreeMove = false;
  FreeMove freeMove;
  bool canSpeedUp = false;  ///< The character's attack speed applies.
  bool overrideLayer = false;
  LayerInfo layerInfo;
  bool autoLockTarget = false;
  AutoLockInfo lockInfo;
  FaceTargetInfo faceToTarget;          ///< Needs `autoLockTarget`.
  bool fixDirOnLoop = false;            ///< Later loops keep the direction of the first.
  bool ignoreDirCalc = false;           ///< The character does not turn at entry.
  bool loadPuppetIDFromConfig = false;  ///< A hero's puppets are those of the skill's row.
  std::vector<StateLoopInfo> stateLoopInfos;
  CurveScaleType curveScaleType = CurveScaleType::None;
  float curveScaleDistanceDiffLimit = 0.0f;  ///< How far beyond the curve's reach a target still stretches it.

  /// Drawn at each entry, except on a replica, so that the gains of one attack count once.
  int furyIncReqID = 0;
  int hitsIncReqID = 0;
  int spIncReqID = 0;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;
  void onNewStateLoop(int lastTimes) override;

  virtual bool ignoreAttackImmuneProtectionEffect() { return false; }
  virtual void DoFaceToTarget();
  virtual void HandleAttackBuffInfo(AttackBuffInfo& info);
  virtual void ClearAttackBuffs();
  virtual void InstantiateProjectile(const ProjectileInfo& info);
  virtual void InstantiateProjectile(const BatchProjectileInfo& info);

  /// Does nothing for no character.
  void AddBuff(const AttackBuffInfo& info, Ref<FightableCharacter> ch);
  /// At the launch point, aimed at the attack target; none without a template.
  Ref<SceneObject> GenerateProjectile(Ref<SceneObject> source);
  /// Puts a new projectile into the room and tells it whose it is.
  void SetupProjectile(SceneObject& projectile, Ref<FightableCharacter> target, Vector3 targetInitPos);

 private:
  void PrepareAttack();
  void CalcAttackCurveScale();
  void UpdateLayer();
  void UpdateCamera();
  void UpdateSkillShow();

  void DoMeleeAttack(std::span<AttackInfo> infos);
  void StopMeleeAttack(std::span<AttackInfo> infos);
  void LoadSkillEfficiency(AttackInfo& info, int attackIndex);

  void LaunchProjectile();
  void LaunchBatchProjectile(std::span<const BatchProjectileInfo> infos);
  void InitPuppetsInfo();
  void GeneratePuppets();
  int LockTargetIDGetter(const PuppetInfo& info);

  StateLoopInfo* GetStateLoopInfo(int loopedTimes);
  void InitStateLoopInfo(int loopedTimes);
  void UninitStateLoopInfo(int loopedTimes);
  void UpdateStateLoopInfo(AIBehaviors& fsm, int loopedTimes);

  Ref<CharacterAttackController> attackController_;
  PreAttackContext context_;  ///< As the character left it at entry.
  int originLayer_ = 0;
  bool attackCurveScaleCacled_ = false;
  float attackCurveScale_ = 1.0f;
};
ENGINE_ENUM(AttackStateEx::CurveScaleType, None, AlwaysScale, ScaleOnNearer, ScaleOnFurther)

}  // namespace quillmoor
