/*
 * Turns an arrow at its owner's feet towards the room's next point of interest and decides when it
 * shows. Each `Tick` keeps or replaces the target, places the arrow, and switches it if the wanted
 * state differs and the interval has passed. Nothing happens until `Setup` has given an owner and
 * `Created` has found a child to serve as the arrow.
 */
#include "rooms/features/map_indicator.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {

ENGINE_TYPE(MapIndicator, Component) {
  type.Field("visDisToTarget", &MapIndicator::visDisToTarget)
      .Field("invisDisToTarget", &MapIndicator::invisDisToTarget)
      .Field("invisDisToOpponent", &MapIndicator::invisDisToOpponent)
      .Field("visChangeInterval", &MapIndicator::visChangeInterval)
      .Field("ignoreHeight", &MapIndicator::ignoreHeight);
}

void MapIndicator::Created() {
  // Squared once to be compared with squared lengths, 10 becoming 100. Changing the distances
  // after creation therefore has no effect.
  sqrVisDisToTarget_ = visDisToTarget * visDisToTarget;
  sqrInvisDisToTarget_ = invisDisToTarget * invisDisToTarget;
  if (GetTransform().ChildCount() > 0) indicator_ = GetTransform().GetChild(0);
}

void MapIndicator::Setup(Ref<FightableCharacter> owner, bool resetTime) {
  owner_ = owner;
  nextVisChangeTime_ = 0.0f;
}

void MapIndicator::Tick() {
  if (!owner_ || !indicator_) return;
  if (!IsTargetValid()) ChooseTarget();

  // The order matters: `PointAtTarget` needs a target point, and it is skipped, search for
  // opponents included, while the arrow is not allowed.
  const bool wanted = targetPoint_ && IsAllowed() && PointAtTarget();
  SceneObject& arrow = indicator_->GetObject();
  // With an interval of 2, an arrow shown at second 10 cannot hide until after second 12, though
  // it is still turned and moved.
  if (wanted == arrow.IsActiveSelf() || Time::Now() <= nextVisChangeTime_) return;
  arrow.SetActive(wanted);
  nextVisChangeTime_ = Time::Now() + visChangeInterval;
}

bool MapIndicator::IsTargetValid() const {
  if (!UtilEx::IsValid(targetPoint_)) return false;
  if (targetCharacter_) return !targetCharacter_->isDead;
  // A point with neither a character nor a handler is never valid, so it is chosen anew each tick.
  return targetHandler_ && !targetHandler_->isActivated();
}

void MapIndicator::ChooseTarget() {
  targetPoint_ = Room::current ? Room::current->GetIndicationPoint() : nullptr;
  targetCharacter_ = UtilEx::GetComponentSafe<FightableCharacter>(targetPoint_);
  targetHandler_ = targetCharacter_ ? nullptr : UtilEx::GetComponentSafe<RoomCommandHandler>(targetPoint_);
}

bool MapIndicator::IsAllowed() const {
  const RoomStatusData& status = RoomStatic::status();
  return owner_->GetObject().IsActiveInHierarchy() && status.mapIndicatorEnabled && GameSettings::mapIndicator &&
         !status.isBattleEnded;
}

bool MapIndicator::PointAtTarget() {
  const Transform& hero = owner_->GetTransform();
  const Vector3 toTarget = targetPoint_->GetPosition() - hero.GetPosition();
  const Vector3 direction = ignoreHeight ? toTarget.Flat() : toTarget;
  // A zero vector has no direction, so a target straight above or below a level arrow leaves it
  // facing the hero's way.
  indicator_->SetForward(direction == Vector3::zero ? hero.Forward() : direction.Normalized());
  indicator_->SetPosition(hero.GetPosition());

  // Height counts here even when the arrow ignores it: 6 across and 8 up make 10.
  const float sqrDistance = toTarget.SqrMagnitude();
  return sqrDistance >= sqrInvisDisToTarget_ && sqrDistance >= sqrVisDisToTarget_ &&
         !FactionManager::FindOpponent(*owner_, invisDisToOpponent, CharacterFindMode::Closest);
}

}  // namespace quillmoor
