#pragma once

#include "statemachine/projectiles/attack_spawns.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statemachine/projectiles/projectile_move_states.hpp"

namespace quillmoor {

class AnimCurveManager;

struct BatchProjectileInfoByTime : BatchProjectileInfo {
  float startTime = 0.0f;
};

struct ProjectilePuppetInfo : PuppetInfo {
  int startTime = 0;  ///< Whole seconds.
};

/// A flight that hits, launches further projectiles and summons puppets, each at its time.
class ProjectileState : public ProjectileMoveState {
 public:
  std::vector<ProjectileAttackInfo> attackInfos;
  bool getAttackEfficiencyFromOwner = false;  ///< The boxes take the numbers of the skill that launched it.
  bool enableAttackEfficiencyAdjust = false;  ///< And then those of the launcher, if it gave any.
  std::vector<BatchProjectileInfoByTime> batchProjectiles;
  std::vector<ProjectilePuppetInfo> puppets;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

 private:
  void DoAttack();
  void LoadSkillEfficiency(ProjectileAttackInfo& info, int attackIndex) const;
  void LaunchBatchProjectile(AIBehaviors& fsm) const;
  void InstantiateProjectile(const BatchProjectileInfo& info, AIBehaviors& fsm) const;
  Ref<SceneObject> GenerateProjectile(Ref<SceneObject> source, AIBehaviors& fsm) const;
  void GeneratePuppets();
  int LockTatgetIDGetter(const PuppetInfo& info);
  PuppetPlacement PuppetTransformCalculator(const PuppetInfo& info);
};

/// Flies along a root-motion curve. The curve is drawn for a flight of length 1 along z, and is stretched to reach the
/// end point; the difference in height and the scatter are covered in a straight line.
class ProjectileCurveState : public ProjectileState {
 public:
  enum class CurveTarget { None, AttackTarget, AttackTargetInitPos };

  std::string curveID;
  CurveTarget curveTarget = CurveTarget::None;
  float lengthScale = 1.0f;  ///< When there is no end point.
  float heightScale = 1.0f;
  bool autoHeightScale = false;  ///< With an end point, the height is scaled like the length.
  bool calculateDurationBySpeed = false;
  bool autoOffset = true;  ///< Comes down at the end point's height, or else the owner's, rather than at `offset`.
  Vector3 offset;
  float offsetRadiusMin = 0.0f;
  float offsetRadiusMax = 0.0f;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override;
  void Move(AIBehaviors& fsm) override;

 private:
  std::optional<Vector3> FindEndPoint() const;

  Ref<AnimCurveManager> curveMgr_;
  Vector3 curveScale_ = Vector3::one;
  Vector3 offsetToTarget_;
  CurveTarget actualTarget_ = CurveTarget::None;
};
ENGINE_ENUM(ProjectileCurveState::CurveTarget, None, AttackTarget, AttackTargetInitPos)

}  // namespace quillmoor
