/*
 * Poses the hero on a mark and films him with an animated rig. Play first hands the callback to
 * PlacePlayer, which attaches it to the pose state, and then stops the player controller, hides
 * the main camera and starts the animation named by the scripts. The callback fires from the end
 * of the pose or from a timer. Where the hero, the mark or the pose is missing, it fires inside
 * PlacePlayer, so before the rig is shown.
 */
#include "rooms/cameras/room_win_camera.hpp"

#include "characters/player/player.hpp"
#include "characters/player/player_controller.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/runner/game_object_base_state.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

/// A state can be entered, and finish, more than once.
Delegate<void()> OnlyOnce(Delegate<void()> callback) {
  // Copies of the returned delegate share one pending callback. It is emptied before the call, so
  // a callback that sets off the delegate again does not run twice.
  return [pending = std::make_shared<Delegate<void()>>(std::move(callback))] {
    CommonExtern::SafeCall(std::exchange(*pending, nullptr));
  };
}

}  // namespace

ENGINE_TYPE(RoomWinCamera, Component) {
  type.Field("playerPos", &RoomWinCamera::playerPos)
      .Field("playerState", &RoomWinCamera::playerState)
      .Field("cameraAnimation", &RoomWinCamera::cameraAnimation);
}

void RoomWinCamera::Created() {
  GetObject().SetActive(false);
  if (!playerPos) playerPos = GetTransform().Find("PlayerPos");
  if (!cameraAnimation) cameraAnimation = UtilEx::GetComponentSafe<ClipPlayer>(GetTransform().Find("CameraRoot"));
}

void RoomWinCamera::Play(Delegate<void()> callback) {
  // A rig that was saved inactive has yet to find its parts, and would switch itself off in mid-shot.
  if (!IsCreated()) GetObject().SetActive(true);

  PlacePlayer(std::move(callback));
  if (PlayerController::current) PlayerController::current->Stop();
  InputManager::Instance().ClearBattleKeys(false);
  GameMainCamera::Instance().SetVisible(false);
  GetObject().SetActive(true);

  // Without a name the rig is still shown, only with no animation started from here.
  const std::string animation = GetAnimationName().value_or("");
  if (cameraAnimation && !animation.empty()) cameraAnimation->Play(animation);
}

void RoomWinCamera::PlacePlayer(Delegate<void()> callback) {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!playerPos || !hero) return CommonExtern::SafeCall(callback);

  hero->EnableShadow(false);
  hero->moveAgent->EnableGravity(false);
  CommonExtern::CopyFrom(hero->GetTransform(), *playerPos, false);

  const Ref<BaseState> state = hero->GetStateByName(playerState);
  // Only a missing state is logged. One that exists but is not a GameObjectBaseState also ends in
  // the immediate callback below.
  if (!state) Log::Error("Cannot find state [{0}] of player [{1}]", playerState, hero->GetName());
  const Ref<GameObjectBaseState> pose = Cast<GameObjectBaseState>(state);
  if (!pose) return CommonExtern::SafeCall(callback);

  const int maxTime = GameGlobalSettings::Instance->sceneManagementOptions.winCameraMaxTime;
  // Drops every handler on the pose, including one left by an earlier Play.
  pose->onStateFinished.Clear();
  // Must be attached before the state change, or a pose that finishes at once would go unheard.
  // With a maximum of 5, a pose ending after 3 s calls back at 3 s, and one lasting 8 s at 5 s.
  pose->onStateFinished += TimeInfoManager::WithTimeout(OnlyOnce(std::move(callback)), static_cast<float>(maxTime));
  hero->ChangeActiveState(pose);
}

std::optional<std::string> RoomWinCamera::GetAnimationName() {
  const auto askScripts = LuaFunctionHelper::GetHeroWinCameraAnimationName;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!askScripts || !RoomStatic::IsInBattleRoom() || !hero) return std::nullopt;

  const Value name = askScripts(hero->playerData.luaData);
  return name.IsText() ? std::optional(name.As<std::string>()) : std::nullopt;
}

}  // namespace quillmoor
