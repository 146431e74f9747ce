/*
 * Leads the local hero to an inhabitant leg by leg, driven by two events. A request stores the
 * destination and the screen to open, and WalkNextLeg starts the first leg if the script check
 * agrees. Each completed transfer may change the current sub-scene and starts the next leg while
 * isAutoMoveTo_ holds. The last leg ends in OnArrived, which broadcasts the screen's name.
 */
#include "rooms/scenes/home_seach_path.hpp"

#include <algorithm>

#include "app/facades/character_helper.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/features/transfer_platform.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kMoveToNpc = "OnMoveToNpc";

void StandStill() {
  if (const Ref<Player> hero = RoomStatic::GetSelfPlayer()) hero->ChangeStateByName("IdleHome");
}

void WalkTo(std::string_view name, Delegate<void()> onArrived) {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  CharacterHelper::MoveToNPC(hero ? hero->GetName() : "", name, std::move(onArrived), /*toHome=*/true);
}

}  // namespace

ENGINE_TYPE(HomePathPoint, Component) { type.Field("toPointNames", &HomePathPoint::toPointNames); }
ENGINE_TYPE(HomeSeachPath, Component) { type.Field("currentScene", &HomeSeachPath::currentScene); }

void HomeSeachPath::Enabled() {
  Messenger::AddListener(kMoveToNpc, this, &HomeSeachPath::OnMoveToNpc);
  Messenger::AddListener(TransferPlatform::kCompletedEvent, this, &HomeSeachPath::OnTransferCompleted);
}

void HomeSeachPath::LateTick() {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  // Drops the rest of the route, so a later transfer updates currentScene but starts no new leg.
  if (hero && hero->IsSelfMoving()) isAutoMoveTo_ = false;
}

void HomeSeachPath::Disabled() {
  Messenger::RemoveListener(kMoveToNpc, this, &HomeSeachPath::OnMoveToNpc);
  Messenger::RemoveListener(TransferPlatform::kCompletedEvent, this, &HomeSeachPath::OnTransferCompleted);
}

void HomeSeachPath::OnMoveToNpc(const std::string& uiName, const std::string& npcName) {
  destName_ = npcName;
  openUIName_ = uiName;
  isAutoMoveTo_ = true;
  const auto mayWalk = LuaFunctionHelper::CheckHomeSeachToNpc;
  if (mayWalk && mayWalk(uiName, npcName)) {
    WalkNextLeg();
  } else {
    StandStill();
  }
}

void HomeSeachPath::OnTransferCompleted(Ref<SceneObject> scene) {
  if (scene) currentScene = scene;
  if (isAutoMoveTo_) WalkNextLeg();
}

void HomeSeachPath::WalkNextLeg() {
  // Only the leg to the destination itself carries OnArrived. For a destination "Smith" in another
  // sub-scene, the hero walks to the first point here that lists "Smith"; its empty callback does
  // nothing, as the transfer event starts the next leg.
  if (IsInCurrentScene(destName_)) return WalkTo(destName_, {this, &HomeSeachPath::OnArrived});
  for (const Ref<HomePathPoint>& point : pathPoints_) {
    const bool leadsThere = point && std::ranges::count(point->toPointNames, destName_) > 0;
    if (leadsThere && IsInCurrentScene(point->GetName())) return WalkTo(point->GetName(), [] {});
  }
}

bool HomeSeachPath::IsInCurrentScene(std::string_view name) const {
  return currentScene && CommonExtern::find(currentScene->GetTransform(), name, /*activeOnly=*/false);
}

void HomeSeachPath::OnArrived() {
  StandStill();
  Messenger::Broadcast(MessengerEvents::ON_HOME_OPEN_UI, openUIName_);
}

}  // namespace quillmoor
