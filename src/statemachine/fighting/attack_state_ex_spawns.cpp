/*
 * Spawns what an attack sends out at set frames of its clip. Single and batch projectiles share
 * one path: a matched frame notifies the character, then GenerateProjectile instantiates and sets
 * up the object, and the caller places it. Puppets due on the same frame are gathered into a
 * single room request. InitPuppetsInfo has to run before GeneratePuppets if the IDs are to come
 * from the skill's row.
 */
#include "characters/player/player.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"

namespace quillmoor {

void AttackStateEx::LaunchProjectile() {
  for (const ProjectileInfo& info : projectiles) {
    // With startFrame 10, loopIntervalFrame 5 and maxLoopTimes 3, launches fall on frames 10, 15
    // and 20.
    const int launches = info.loop ? info.maxLoopTimes : 1;
    for (int i = 0; i < launches; ++i) {
      if (!IsFrameJustMatched(info.startFrame + i * info.loopIntervalFrame)) continue;
      fightableCharacter_->OnAttack();
      InstantiateProjectile(info);
    }
  }
}

void AttackStateEx::LaunchBatchProjectile(std::span<const BatchProjectileInfo> infos) {
  for (const BatchProjectileInfo& info : infos) {
    if (!IsFrameJustMatched(info.startFrame)) continue;
    fightableCharacter_->OnAttack();
    InstantiateProjectile(info);
  }
}

void AttackStateEx::InstantiateProjectile(const ProjectileInfo& info) {
  // Setup has already run at the launch point by the time the projectile is moved to its own
  // place.
  if (const auto projectile = GenerateProjectile(info.projectile)) {
    AttackSpawns::PlaceProjectile(projectile->GetTransform(), info, *character_);
  }
}

void AttackStateEx::InstantiateProjectile(const BatchProjectileInfo& info) {
  // The forward direction is taken once, so the whole batch fans out around the same heading.
  BatchFan fan(info, AttackSpawns::LaunchTransform(*character_).Forward());
  for (int i = 0; i < info.count; ++i, fan.Advance()) {
    const Ref<SceneObject> projectile = GenerateProjectile(info.projectile);
    // The template is the same in each round, so a failure ends the batch.
    if (!projectile) return;
    fan.Place(projectile->GetTransform(), fan.DrawDistance(), character_->moveAgent);
  }
}

Ref<SceneObject> AttackStateEx::GenerateProjectile(Ref<SceneObject> source) {
  if (!source) return nullptr;
  const Transform& launch = AttackSpawns::LaunchTransform(*character_);
  const Ref<SceneObject> projectile = Instantiate(source, launch.GetPosition(), launch.GetRotation());
  if (projectile) SetupProjectile(*projectile, GetAttackTarget(), GetAttackTargetInitPos());
  return projectile;
}

void AttackStateEx::SetupProjectile(SceneObject& projectile, Ref<FightableCharacter> target, Vector3 targetInitPos) {
  RoomStatic::AttachToScene(projectile);
  // An object without a controller still joins the scene, but learns neither its owner nor its
  // target.
  if (const auto controller = projectile.GetComponent<ProjectileController>()) {
    controller->Setup(fightableCharacter_, target, targetInitPos, name, furyIncReqID, hitsIncReqID, spIncReqID);
  }
}

void AttackStateEx::InitPuppetsInfo() {
  const auto player = Cast<Player>(character_);
  if (puppets.empty() || !loadPuppetIDFromConfig || !player) return;
  SkillInitiativeData skill;
  if (!SkillDataManager::GetSkillInitiativeData(name, player, skill)) return;
  // The shorter list sets the limit: with three puppets and two IDs, the third puppet keeps the ID
  // it had.
  for (std::size_t i = 0; i < std::min(puppets.size(), skill.puppetIDs.size()); ++i)
    puppets[i].puppetID = skill.puppetIDs[i];
}

void AttackStateEx::GeneratePuppets() {
  if (puppets.empty()) return;
  // Holds pointers into `puppets`, so that vector must not be resized while the list is in use.
  ScratchList<const PuppetInfo*> due;
  for (const PuppetInfo& info : puppets) {
    if (IsFrameJustMatched(info.startFrame)) due.push_back(&info);
  }
  if (due.empty()) return;

  const auto place = [this](const PuppetInfo& info) {
    return AttackSpawns::PuppetTransformCalculator(*character_, GetAttackTarget(), GetAttackTargetInitPos(), info);
  };
  RoomStatic::RequestPuppets(due, fightableCharacter_, {this, &AttackStateEx::LockTargetIDGetter}, place);
}

// An ID of 0 stands for no lock, whether the puppet does not ask for one or there is no target.
int AttackStateEx::LockTargetIDGetter(const PuppetInfo& info) {
  const Ref<FightableCharacter> target = GetAttackTarget();
  return info.lockAttackTarget && target ? target->networkID() : 0;
}

}  // namespace quillmoor
