/*
 * Widens an attack from one target to a list. DoAction rebuilds the list and then runs the base
 * action, which calls back into the overrides here for buffs and projectiles. Buffs given to
 * targets are recorded, so that they can be taken off at the end. The loops run over scratch
 * copies, so a call that changes a member list does not disturb them.
 */
#include "statemachine/fighting/attack_multiple_state_ex.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/util_ex.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"

namespace quillmoor {

ENGINE_TYPE(AttackMultipleStateEx, AttackStateEx) { type.Field("targetFilter", &AttackMultipleStateEx::targetFilter); }

void AttackMultipleStateEx::DoAction(AIBehaviors& fsm) {
  UpdateTargets();
  AttackStateEx::DoAction(fsm);
}

void AttackMultipleStateEx::UpdateTargets() {
  targets_.clear();
  if (const auto* selected = targetFilter.DoFilter(character_->GetTransform())) {
    for (const Ref<FightableCharacter>& target : *selected) {
      // The position is captured now; a projectile gets the place where its target stood at this
      // update.
      targets_.push_back(
          {target, target->GetTransform().GetPosition(), MathHelper::RandomValue(Vector3::up, Vector3::down)});
    }
  }
  buffInfoTargets_.clear();
}

void AttackMultipleStateEx::HandleAttackBuffInfo(AttackBuffInfo& info) {
  if (info.targetType != AttackBuffTarget::AIAttackTarget) return AttackStateEx::HandleAttackBuffInfo(info);
  if (!IsFrameJustMatched(info.startFrame)) return;
  for (const AttackTargetInfo& entry : ScratchList(targets_)) {
    // Recorded before the buff is given: should the buff end the state at once, ClearAttackBuffs
    // already finds the entry. The pointer refers into attackBuffInfos, which must not be resized
    // meanwhile.
    buffInfoTargets_.push_back({&info, entry.target});
    AddBuff(info, entry.target);
  }
}

void AttackMultipleStateEx::ClearAttackBuffs() {
  // The targets lose theirs whatever `removeOnEnd` says.
  const ScratchList buffed(buffInfoTargets_);
  // Emptied before the removals, so a removal that leads back here finds nothing to do twice.
  buffInfoTargets_.clear();
  for (const auto& [info, character] : buffed) {
    if (character) character->RemoveStatusEffect(info->effectName);
  }
  AttackStateEx::ClearAttackBuffs();
}

void AttackMultipleStateEx::GenerateProjectiles(Ref<SceneObject> source, std::vector<Ref<SceneObject>>& instances) {
  if (!source || !source->GetComponent<ProjectileController>()) return;
  const Transform& launch = AttackSpawns::LaunchTransform(*character_);
  const auto generate = [&](Ref<FightableCharacter> target, Vector3 targetInitPos) {
    const Ref<SceneObject> projectile = Instantiate(source, launch.GetPosition(), launch.GetRotation());
    if (!projectile) return;
    if (target)
      projectile->GetTransform().SetForward(
          CommonExtern::ClearYAndNormalize(target->GetTransform().GetPosition() - launch.GetPosition()));
    SetupProjectile(*projectile, target, targetInitPos);
    instances.push_back(projectile);
  };

  // Three targets give three projectiles, and no targets give one, since the loop below then does
  // nothing.
  if (targets_.empty()) generate(nullptr, UtilEx::INVALID_POS);
  for (const AttackTargetInfo& entry : ScratchList(targets_)) generate(entry.target, entry.targetInitialPos);
}

void AttackMultipleStateEx::InstantiateProjectile(const ProjectileInfo& info) {
  ScratchList<Ref<SceneObject>> instances;
  GenerateProjectiles(info.projectile, instances);
  for (const Ref<SceneObject>& projectile : instances)
    AttackSpawns::PlaceProjectile(projectile->GetTransform(), info, *character_);
}

void AttackMultipleStateEx::InstantiateProjectile(const BatchProjectileInfo& info) {
  BatchFan fan(info, AttackSpawns::LaunchTransform(*character_).Forward());
  // The fan advances per round, not per projectile. With a count of 3 and two targets, three
  // rounds of two are launched, and the two of a round share one distance.
  for (int i = 0; i < info.count; ++i, fan.Advance(MathHelper::RandomSign())) {
    ScratchList<Ref<SceneObject>> instances;
    GenerateProjectiles(info.projectile, instances);
    // An empty round ends the whole batch, for instance when the source has no
    // ProjectileController.
    if (instances.empty()) return;
    const float distance = fan.DrawDistance();
    for (const Ref<SceneObject>& projectile : instances)
      fan.Place(projectile->GetTransform(), distance, character_->moveAgent);
  }
}

}  // namespace quillmoor
