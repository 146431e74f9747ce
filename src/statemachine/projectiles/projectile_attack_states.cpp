/*
 * Runs what a flight does besides flying: attack boxes, batches of further projectiles and
 * puppets, set off as the state time reaches their starts. A tick first lets the move state play
 * effects and move, then deals with boxes, batches and puppets. The controller supplies owner,
 * target and skill state name, and these are handed on to the projectiles launched here. The curve
 * state works out scale, offset and duration on entry and moves by them in place of the base's
 * steering.
 */
#include "statemachine/projectiles/projectile_attack_states.hpp"

#include "characters/entity/character_move_agent.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(BatchProjectileInfoByTime, BatchProjectileInfo) {
  type.Field("startTime", &BatchProjectileInfoByTime::startTime);
}

ENGINE_TYPE(ProjectilePuppetInfo, PuppetInfo) { type.Field("startTime", &ProjectilePuppetInfo::startTime); }

ENGINE_TYPE(ProjectileState, ProjectileMoveState) {
  type.Field("attackInfos", &ProjectileState::attackInfos)
      .Field("getAttackEfficiencyFromOwner", &ProjectileState::getAttackEfficiencyFromOwner)
      .Field("enableAttackEfficiencyAdjust", &ProjectileState::enableAttackEfficiencyAdjust)
      .Field("batchProjectiles", &ProjectileState::batchProjectiles)
      .Field("puppets", &ProjectileState::puppets);
}

void ProjectileState::Init(AIBehaviors& fsm, const InitParam* param) {
  ProjectileMoveState::Init(fsm, param);
  if (!projController_) return;
  for (ProjectileAttackInfo& info : attackInfos) {
    info.Reset();
    info.projectileID = projController_->projectileID;
  }
}

void ProjectileState::StateEnded(AIBehaviors& fsm) {
  if (projController_) {
    // The state can end before a box's end time, so each box is stopped here.
    for (ProjectileAttackInfo& info : attackInfos) info.Stop(*projController_);
  }
  ProjectileMoveState::StateEnded(fsm);
}

void ProjectileState::DoAction(AIBehaviors& fsm) {
  ProjectileMoveState::DoAction(fsm);
  // Without an owner the flight goes on, but boxes, batches and puppets are left out, as the steps
  // below use the owner without a check.
  if (!owner()) return;
  DoAttack();
  LaunchBatchProjectile(fsm);
  GeneratePuppets();
}

void ProjectileState::DoAttack() {
  for (int index = 0; index < std::ssize(attackInfos); ++index) {
    ProjectileAttackInfo& info = attackInfos[static_cast<std::size_t>(index)];
    // loopedTimes counts finished windows and shifts the next one: with startTime 0.2, endTime 0.3
    // and loopIntervalTime 0.5, a count of 2 gives 1.2 to 1.3. Counting from 0 with maxLoopTimes
    // 3, a looping box gets four windows, since the count rises up to 3.
    const float shift = info.loopIntervalTime * static_cast<float>(info.loopedTimes);
    const float start = info.startTime + shift;
    const float end = info.endTime + shift;

    if (IsTimeJustMatched(start)) {
      // Loading comes first, or it would overwrite the launcher's adjusted numbers.
      if (getAttackEfficiencyFromOwner) LoadSkillEfficiency(info, index);
      if (enableAttackEfficiencyAdjust) projController_->AdjustSkillEfficiency(info);
      info.Start(*projController_);
    } else if (start < end && IsTimeJustMatched(end)) {
      // A box whose end is not after its start never gets here: it runs on until StateEnded and
      // does not loop.
      info.Stop(*projController_);
      if (info.loop && info.loopedTimes < info.maxLoopTimes) ++info.loopedTimes;
    }
  }
}

void ProjectileState::LoadSkillEfficiency(ProjectileAttackInfo& info, int attackIndex) const {
  static auto& skillDetail = *new SkillDetail;  // Shared, so that its lists keep their storage.
  if (!owner()->TryGetSkillDetailByStateName(projController_->characterStateName, info.SkillAttackIndex(attackIndex),
                                             skillDetail)) {
    return;
  }
  info.Load(skillDetail);
  info.attackSkillType = AttackSkillType::SkillProjectile;
  info.tpDamage = skillDetail.projectileTPDamage;
  info.attackEfficiency = skillDetail.projectileEfficiency;
  info.effectID = skillDetail.projectileEffectID;
  info.buffDamage = skillDetail.projectileBuffDamage;
}

void ProjectileState::LaunchBatchProjectile(AIBehaviors& fsm) const {
  for (const BatchProjectileInfoByTime& batch : batchProjectiles) {
    // startTime decides here; the inherited startFrame is not read.
    if (IsTimeJustMatched(batch.startTime)) InstantiateProjectile(batch, fsm);
  }
}

void ProjectileState::InstantiateProjectile(const BatchProjectileInfo& info, AIBehaviors& fsm) const {
  BatchFan fan(info, fsm.GetTransform().Forward());
  for (int i = 0; i < info.count; ++i, fan.Advance()) {
    const Ref<SceneObject> projectile = GenerateProjectile(info.projectile, fsm);
    // A missing template would fail for the whole batch, so the first miss ends it.
    if (!projectile) return;
    fan.Place(projectile->GetTransform(), fan.DrawDistance(), owner()->moveAgent);
  }
}

Ref<SceneObject> ProjectileState::GenerateProjectile(Ref<SceneObject> source, AIBehaviors& fsm) const {
  if (!source) return nullptr;
  const Ref<SceneObject> projectile =
      Instantiate(source, fsm.GetTransform().GetPosition(), fsm.GetTransform().GetRotation());
  RoomStatic::AttachToScene(projectile);
  if (const auto controller = projectile->GetComponent<ProjectileController>()) {
    const ProjectileController& from = *projController_;
    // The child gets the same skill state and request IDs, so its hits count for the same attack.
    // No adjustment data is passed, so enableAttackEfficiencyAdjust changes nothing in the child.
    controller->Setup(from.owner, from.target, from.targetInitPos, from.characterStateName, from.furyIncReqID,
                      from.hitsIncReqID, from.spIncReqID);
  }
  return projectile;
}

void ProjectileState::GeneratePuppets() {
  ScratchList<const PuppetInfo*> generatingPuppets;
  for (const ProjectilePuppetInfo& puppet : puppets) {
    if (IsTimeJustMatched(static_cast<float>(puppet.startTime))) generatingPuppets.push_back(&puppet);
  }
  if (generatingPuppets.empty()) return;
  RoomStatic::RequestPuppets(generatingPuppets, owner(), {this, &ProjectileState::LockTatgetIDGetter},
                             {this, &ProjectileState::PuppetTransformCalculator});
}

int ProjectileState::LockTatgetIDGetter(const PuppetInfo& info) {
  // 0 stands for no lock, whether the puppet asks for none or there is no target.
  return info.lockAttackTarget && projController_->target ? projController_->target->networkID() : 0;
}

PuppetPlacement ProjectileState::PuppetTransformCalculator(const PuppetInfo& info) {
  return AttackSpawns::PuppetTransformCalculator(*owner(), projController_->target, projController_->targetInitPos,
                                                 info);
}

ENGINE_TYPE(ProjectileCurveState, ProjectileState) {
  using State = ProjectileCurveState;
  type.Field("curveID", &State::curveID)
      .Field("curveTarget", &State::curveTarget)
      .Field("lengthScale", &State::lengthScale)
      .Field("heightScale", &State::heightScale)
      .Field("autoHeightScale", &State::autoHeightScale)
      .Field("calculateDurationBySpeed", &State::calculateDurationBySpeed)
      .Field("autoOffset", &State::autoOffset)
      .Field("offset", &State::offset)
      .Field("offsetRadiusMin", &State::offsetRadiusMin)
      .Field("offsetRadiusMax", &State::offsetRadiusMax);
}

void ProjectileCurveState::Init(AIBehaviors& fsm, const InitParam* param) {
  ProjectileState::Init(fsm, param);
  if (!FindOnce(curveMgr_, fsm)) return LogMissingComponent<AnimCurveManager>(*this);
  if (!projController_) return;

  Transform& projectile = fsm.GetTransform();
  const Vector3 position = projectile.GetPosition();
  const std::optional<Vector3> endPoint = FindEndPoint();
  actualTarget_ = endPoint ? curveTarget : CurveTarget::None;
  // Without an end point only the height of this is used, to come down level with the owner;
  // without an owner either, it is zero.
  const Vector3 way = endPoint.value_or(OwnerPosition().value_or(position)) - position;

  offsetToTarget_ = autoOffset ? Vector3::up * way.y : offset;
  const float scatter = Random::Range(offsetRadiusMin, offsetRadiusMax);
  if (scatter != 0.0f) offsetToTarget_ += MathHelper::RandomForward() * scatter;

  // For an end point 3 to the side, 1 down and 4 ahead, length is 5 and autoOffset gives 1 down;
  // at speed 10 calculateDurationBySpeed makes the flight last 0.5 s.
  const float length = endPoint ? way.Flat().Magnitude() : lengthScale;
  // The curve's steps are taken along the projectile's own axes, so it has to face the end point.
  // One straight above or below gives no direction and leaves the facing alone.
  if (endPoint && way.Flat() != Vector3::zero) projectile.SetForward(way.Flat());
  curveScale_ = {length, endPoint && autoHeightScale ? length : heightScale, length};
  if (calculateDurationBySpeed && speed > 0.0f) duration = length / speed;
}

std::optional<Vector3> ProjectileCurveState::FindEndPoint() const {
  if (curveTarget == CurveTarget::AttackTarget) return TargetPosition();
  if (curveTarget == CurveTarget::AttackTargetInitPos && projController_->targetInitPos != UtilEx::INVALID_POS) {
    return projController_->targetInitPos;
  }
  return std::nullopt;
}

bool ProjectileCurveState::PreAction(AIBehaviors& fsm) {
  // A flight towards the live target ends when that target is lost; one that found no end point on
  // entry has actualTarget_ None and flies on.
  return ProjectileState::PreAction(fsm) && (actualTarget_ != CurveTarget::AttackTarget || TargetPosition());
}

void ProjectileCurveState::Move(AIBehaviors& fsm) {
  if (duration <= 0.0f) return;
  const float from = prevStateTime_ / duration;
  const float to = stateTime_ / duration;

  Transform& projectile = fsm.GetTransform();
  // Each step covers its share of the offset: with duration 2, going from 0.5 s to 0.6 s adds 0.05
  // of it. World axes keep the projectile's facing from bending this part.
  if (from >= 0.0f) projectile.Translate(offsetToTarget_ * (to - from), Space::World);
  if (const auto step = curveMgr_ ? curveMgr_->GetDeltaMoveByNormalizedTime(curveID, from, to) : std::nullopt) {
    projectile.Translate(Scale(*step, curveScale_), Space::Self);
  }
}

}  // namespace quillmoor
