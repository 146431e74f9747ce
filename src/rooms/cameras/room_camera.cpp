/*
 * Swaps the battle camera for an animated rig and back again, with each swap made behind the
 * scripts' black screen. Play starts the fade, then Open locks the player, hides the GUI, starts
 * the clip and reveals the picture. A timer set by Open leads to Close, which fades again, undoes
 * those steps and runs the callback. OnFinish goes straight to Close.
 */
#include "rooms/cameras/room_camera.hpp"

#include <algorithm>

#include "app/game_manager.hpp"
#include "characters/player/player_controller.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

void FadeToBlack(Delegate<void()> then) {
  const auto fade = LuaFunctionHelper::FadeInBlackScreen;
  fade ? fade(std::move(then)) : then();
}

void Reveal() { CommonExtern::SafeCall(LuaFunctionHelper::FadeOutBlackScreen, nullptr); }

/// The rig may be gone by now, but the player must still get the screen back.
void Close(Ref<RoomCamera> rig, Delegate<void()> cb) {
  FadeToBlack([rig, cb] {
    if (PlayerController::current) PlayerController::current->Lock(false);
    GameMainCamera::Instance().SetEnabled(true);
    if (GameManager::Instance) GameManager::Instance->EnableGUI(true);
    if (rig) rig->GetObject().SetActive(false);
    // Runs before the reveal, so whatever the callback changes at once is still hidden by the
    // black screen.
    CommonExtern::SafeCall(cb);
    Reveal();
  });
}

}  // namespace

ENGINE_TYPE(RoomCamera, Component) {}

void RoomCamera::Created() {
  GetObject().SetActive(false);
  // The search must include inactive objects, because the line above has just switched the rig
  // off.
  cameraAnimation_ = GetComponentInChildren<ClipPlayer>(Inactive::Include);
}

void RoomCamera::Play(std::string animName, Delegate<void()> cb) {
  // A rig that was saved inactive has yet to find its clip player.
  if (!IsCreated()) GetObject().SetActive(true);

  if (!cameraAnimation_ || !LuaFunctionHelper::FadeInBlackScreen || !LuaFunctionHelper::FadeOutBlackScreen) {
    return CommonExtern::SafeCall(cb);
  }
  FadeToBlack([rig = Ref(this), animName = std::move(animName), cb] {
    if (rig) return rig->Open(animName, cb);
    CommonExtern::SafeCall(cb);
    Reveal();
  });
}

void RoomCamera::Open(const std::string& animName, Delegate<void()> cb) {
  if (PlayerController::current) PlayerController::current->Lock(true);
  InputManager::Instance().ClearBattleKeys(false);
  GameMainCamera::Instance().SetEnabled(false);
  if (GameManager::Instance) GameManager::Instance->EnableGUI(false);
  GetObject().SetActive(true);
  cameraAnimation_->Play(animName);

  const Ref<AnimationClip> clip = cameraAnimation_->GetDefaultClip();
  // Starts the closing fade early enough to finish with the clip: a 3 s clip gives 2.4 s, while
  // one of 0.4 s, or none, gives 0.
  const float untilFade = std::max(0.0f, (clip ? clip->length : 0.0f) - BlackScreenFadeTime);
  TimeInfoManager::WithTimeout([rig = Ref(this), cb] { Close(rig, cb); }, untilFade);
  Reveal();
}

void RoomCamera::OnFinish(Delegate<void()> cb) { Close(this, std::move(cb)); }

}  // namespace quillmoor
