/*
 * Spawns one object for each configured projectile that has a template, and hands it to its
 * controller with the bearer as owner. `Init` takes the efficiency data and the templates for the
 * effect's level from the row. `Execute` then runs once for the event, not once for each selected
 * character, and calls `Launch` for each projectile. `Launch` creates and sets up the object, and
 * `Place` moves it to its final position.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/projectiles/attack_spawns.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statuseffects/actions/logic_action_base.hpp"

namespace quillmoor {

/// Launches projectiles that belong to the bearer, all at once: from its launch point, else from the event's other
/// character, else from where it stands.
class GenerateProjectailAction : public LogicActionBase {
 public:
  /// Other templates, by index, for one level of the effect.
  struct ProjectileOverrideInfo {
    int level = 0;
    std::vector<AssetRef<SceneObject>> projectiles;
  };

  std::vector<ProjectileInfo> projectiles;
  std::vector<ProjectileOverrideInfo> projectileOverrideInfos;

 protected:
  // A derived action can override this to give the projectile's controller a starting position for
  // the attack target.
  virtual Vector3 GetAttackTargetInitPos() const { return UtilEx::INVALID_POS; }

 private:
  bool needTarget() const override { return false; }
  void Init(FightableCharacter& character) override;
  void Execute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs& args) override;

  void Launch(const ProjectileInfo& info, FightableCharacter& self, Ref<FightableCharacter> target);
  static void Place(Transform& projectile, const ProjectileInfo& info, const FightableCharacter& self);

  // Stays empty without a row, and is passed to the controller in that state.
  std::optional<ProjectileEfficiencyAdjustData> efficiencyAdjustData_;
};

ENGINE_RECORD(GenerateProjectailAction::ProjectileOverrideInfo) {
  using Info = GenerateProjectailAction::ProjectileOverrideInfo;
  type.Field("level", &Info::level).Field("projectiles", &Info::projectiles);
}

ENGINE_TYPE(GenerateProjectailAction, LogicActionBase) {
  type.Field("projectiles", &GenerateProjectailAction::projectiles)
      .Field("projectileOverrideInfos", &GenerateProjectailAction::projectileOverrideInfos);
}

void GenerateProjectailAction::Init(FightableCharacter&) {
  const StatusEffectData* row = effectData();
  if (!row) return;
  efficiencyAdjustData_ = {row->projectileEfficiency, row->projectileEffectID, row->projectileBuffDamage};

  // The first entry for the level wins. If none matches, the configured templates stay.
  const auto entry = std::ranges::find(projectileOverrideInfos, row->level, &ProjectileOverrideInfo::level);
  if (entry == projectileOverrideInfos.end()) return;
  // The shorter list sets the limit: with three projectiles and two overrides, the first two
  // templates change and the third stays. An unset override empties its slot, which `Execute` then
  // skips.
  const std::size_t count = std::min(projectiles.size(), entry->projectiles.size());
  for (std::size_t i = 0; i < count; ++i) projectiles[i].projectile = entry->projectiles[i];
}

void GenerateProjectailAction::Execute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs&) {
  for (const ProjectileInfo& info : projectiles) {
    if (info.projectile) Launch(info, self, target);
  }
}

void GenerateProjectailAction::Launch(const ProjectileInfo& info, FightableCharacter& self,
                                      Ref<FightableCharacter> target) {
  // The other character's transform is used only if the bearer has no launch point and the event
  // has such a character.
  const Transform& origin =
      !self.projectileLaunchPoint && target ? target->GetTransform() : AttackSpawns::LaunchTransform(self);
  const Ref<SceneObject> projectile =
      Instantiate(Ref<SceneObject>(info.projectile), origin.GetPosition(), origin.GetRotation());
  RoomStatic::AttachToScene(projectile);
  // A template without a controller is still spawned and placed, but learns nothing of its owner
  // or target.
  if (const auto controller = projectile->GetComponent<ProjectileController>()) {
    controller->Setup(self, target, GetAttackTargetInitPos(), GetName(), 0, 0, 0, efficiencyAdjustData_);
  }
  Place(projectile->GetTransform(), info, self);
}

// The steps build on each other: offset and rotation first, then the place point, then the ground.
// Grounding comes last so that it works on the position finally chosen.
void GenerateProjectailAction::Place(Transform& projectile, const ProjectileInfo& info,
                                     const FightableCharacter& self) {
  projectile.Translate(info.offset);
  projectile.Rotate(info.rotation);

  // Unlike an attack's, these points count while they are inactive.
  ScratchList<Ref<SceneObject>> points;
  RoomStatic::FindSceneObjects(info.placePointInfo.pointObjectNames, points, false);
  // The closest point is measured from the bearer, not from where the projectile is now.
  const Ref<SceneObject> point = info.placePointInfo.selectionType == PlacePointInfo::SelctionType::Randomly
                                     ? CommonExtern::Sample(points)
                                     : AttackSpawns::FindClosestObject(self.GetTransform().GetPosition(), points);
  if (point) CommonExtern::CopyFrom(projectile, point->GetTransform(), true);

  if (!info.placeOnGround) return;
  // If no valid position is found, the projectile stays where it is.
  if (const auto ground = self.moveAgent->CalcValidPosition(projectile.GetPosition())) projectile.SetPosition(*ground);
}

}  // namespace quillmoor
