/*
 * Holds a projectile's side of an attack: Setup stores owner, target, skill state and request IDs
 * at launch, and the hit queries later answer from those fields. Hit effects come from the
 * projectile's own records if valid and from the base controller otherwise. Setup also registers
 * the object with its owner, and Destroyed undoes that.
 */
#include "statemachine/projectiles/projectile_controller.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statemachine/projectiles/projectile.hpp"

namespace quillmoor {

ENGINE_TYPE(ProjectileAttackInfo, AttackInfo) {
  type.Field("startTime", &ProjectileAttackInfo::startTime)
      .Field("endTime", &ProjectileAttackInfo::endTime)
      .Field("loopIntervalTime", &ProjectileAttackInfo::loopIntervalTime);
}

ENGINE_TYPE(ProjectileController, CollisionAttackController) {
  type.Field("projectileID", &ProjectileController::projectileID);
}

void ProjectileEfficiencyAdjustData::ApplyAdjustData(ProjectileAttackInfo& info) const {
  // Values of 0 or below leave the box alone: data of 1.5, 0 and 0 changes only attackEfficiency.
  if (attackEfficiency > 0.0f) info.attackEfficiency = attackEfficiency;
  if (effectID > 0) info.effectID = effectID;
  if (buffDamage > 0.0f) info.buffDamage = buffDamage;
}

void ProjectileController::Setup(Ref<FightableCharacter> newOwner, Ref<FightableCharacter> newTarget, Vector3 initPos,
                                 std::string_view stateName, int furyID, int hitsID, int spID,
                                 std::optional<ProjectileEfficiencyAdjustData> adjustData) {
  owner = newOwner;
  target = newTarget;
  targetInitPos = initPos;
  characterStateName = stateName;
  furyIncReqID = furyID;
  hitsIncReqID = hitsID;
  spIncReqID = spID;
  efficiencyAdjustData = adjustData;

  projectile = GetComponent<Projectile>();
  // The states' global actions act on this component, so one is added where the template has none.
  if (!projectile) projectile = GetObject().AddComponent<Projectile>();
  Reset();
  // Without an owner there is no enhancement to take over and no one to register with.
  if (!owner) return;
  attackingEnhancement.Reset(owner->attackingEnhancement());
  owner->AddProjectile(&GetObject());
}

void ProjectileController::AdjustSkillEfficiency(ProjectileAttackInfo& info) const {
  if (efficiencyAdjustData) efficiencyAdjustData->ApplyAdjustData(info);
}

const HitOnInfo* ProjectileController::GetHitOnInfo() {
  return hitOnInfo.isValid() ? &hitOnInfo : CollisionAttackController::GetHitOnInfo();
}

const HitOnInfo* ProjectileController::GetHitOnInfoOnParried() {
  return hitOnInfoOnParried.isValid() ? &hitOnInfoOnParried : CollisionAttackController::GetHitOnInfoOnParried();
}

bool ProjectileController::CheckCollidedCharacter(Ref<FightableCharacter> character) {
  if (!CollisionAttackController::CheckCollidedCharacter(character)) return false;
  // With onlyValidToTarget but no target, whoever the base check accepts can be hit.
  return !onlyValidToTarget || !target || character == target;
}

void ProjectileController::Destroyed() {
  if (owner) owner->RemoveProjectile(&GetObject());
  CollisionAttackController::Destroyed();
}

}  // namespace quillmoor
