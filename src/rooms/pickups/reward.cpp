/*
 * Holds the data and components of a dropped item and reports to RewardManager when it is picked.
 * Created looks up the components once, while OnSpawned, Setup and OnDespawned begin and end each
 * life of a pooled instance. The reward's states drive the rest: they poll GetPickingTarget and
 * call OnPicked on arrival.
 */
#include "rooms/pickups/reward.hpp"

#include "characters/entity/character_move_agent.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(Reward, GameplayObject) {
  type.Field("pickingRadius", &Reward::pickingRadius)
      .Field("uiInfoEnabled", &Reward::uiInfoEnabled)
      .Field("uiInfoHeight", &Reward::uiInfoHeight)
      .Message("OnAnimationState", &Reward::OnAnimationState);
}

void Reward::Created() {
  GameplayObject::Created();
  moveAgent_ = GetComponent<CharacterMoveAgent>();
  curveManager_ = GetComponent<AnimCurveManager>();
  fsm_ = GetComponent<AIBehaviors>();
  sqrPickingRadius_ = pickingRadius * pickingRadius;
}

void Reward::Destroyed() {
  GameplayObject::Destroyed();
  DisableUIInfo();
}

// Turns on again what RewardDisappearState turned off at the end of the previous life.
void Reward::OnSpawned() {
  isPicked_ = false;
  EnableRender(true);
  EnableCollider(true);
  if (moveAgent_) moveAgent_->SetEnabled(true);
}

void Reward::OnDespawned() {
  // A target left over would make the next life fly to it from any distance.
  pickingTarget_ = nullptr;
  ClearFXs();
  DisableUIInfo();
}

void Reward::Setup(const RewardData& data, int guid) {
  isPicked_ = false;
  // The guid comes from the argument and not from the row, whose own guid is ignored; the prefab
  // is not copied.
  rewardData_.guid = guid;
  rewardData_.itemID = data.itemID;
  rewardData_.rewardID = data.rewardID;
  if (fsm_) fsm_->ChangeActiveState(fsm_->initialState);
  if (uiInfoEnabled) {
    const auto pivot = UtilEx::GetFloatingPivot(GetTransform(), GameConsts::FLOATING_TEXT_PIVOT, uiInfoHeight);
    Messenger::Broadcast(MessengerEvents::ON_ADD_DROP_ITEM_INFO, Ref(this), pivot);
  }
}

Ref<SceneObject> Reward::GetPickingTarget() {
  // Once found, the target stays until despawn, even if the hero walks away.
  if (pickingTarget_) return pickingTarget_;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!UtilEx::IsValid(hero)) return nullptr;

  const float sqrDistance = (hero->GetTransform().GetPosition() - GetTransform().GetPosition()).SqrMagnitude();
  // With a radius of 10 the limit is 100: a hero 9 away (81) is found, one exactly 10 away is not,
  // unless freePicking lifts the limit.
  if (sqrDistance < sqrPickingRadius_ || RoomStatic::status().freePicking) pickingTarget_ = &hero->GetObject();
  return pickingTarget_;
}

void Reward::OnPicked() {
  RewardManager::PickReward(rewardData_);
  isPicked_ = true;
}

// Several steps at the end of a life call this, so the removal can be broadcast more than once for
// one label.
void Reward::DisableUIInfo() {
  if (uiInfoEnabled) Messenger::Broadcast(MessengerEvents::ON_REMOVE_DROP_ITEM_INFO, Ref(this));
}

Ref<AnimCurveManager> Reward::curveManager() const { return curveManager_; }
Ref<CharacterMoveAgent> Reward::moveAgent() const { return moveAgent_; }

}  // namespace quillmoor
