#include "rooms/story/cutscene_manager.hpp"

#include "app/game_manager.hpp"
#include "engine/animation/cutscene.hpp"
#include "engine/core/log.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/features/black_screen.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

void ShowGame(bool shown) {
  if (GameManager::Instance) GameManager::Instance->EnableGUI(shown);
  GameMainCamera::Instance().SetEnabled(shown);
}

void Announce(const std::string& stageEvent) {
  Log::Info("[Cutscene] {0}", stageEvent);
  Messenger::Broadcast(MessengerEvents::ON_STAGE_EVENT, stageEvent);
}

}  // namespace

void CutsceneManager::Play(Ref<Cutscene> cutscene) {
  if (!cutscene) return;
  Stop();
  pendingCutscene_ = cutscene;
  BehindBlackScreen({this, &CutsceneManager::Start});
}

void CutsceneManager::Stop() {
  if (playingCutscene_) playingCutscene_->Stop();
  pendingCutscene_ = nullptr;
  ForgetEnded();
}

void CutsceneManager::WaitPlayingCutscene(Delegate<void()> onFinished) {
  if (pendingCutscene_ || playingCutscene_) {
    onFinishedCallback_ = std::move(onFinished);
  } else {
    CommonExtern::SafeCall(onFinished);
  }
}

void CutsceneManager::Start() {
  if (playingCutscene_ && pendingCutscene_) playingCutscene_->Stop();  // Begun from the end of the one it replaces.
  if (!pendingCutscene_) return;
  RoomStatic::Pause();
  ShowGame(false);

  playingCutscene_ = std::exchange(pendingCutscene_, nullptr);
  playingCutscene_->Play();
  playingCutscene_->finished += {this, &CutsceneManager::OnFinished};
  Announce(Format("CutsceneStarted:{0}", playingCutscene_->GetTag()));
}

void CutsceneManager::OnFinished() {
  if (!playingCutscene_) return;
  playingCutscene_->finished -= {this, &CutsceneManager::OnFinished};
  const std::string completed = Format("CutsceneCompleted:{0}", playingCutscene_->GetTag());

  RoomStatic::Resume();
  ShowGame(true);
  CommonExtern::SafeCall(LuaFunctionHelper::FadeOutBlackScreen, nullptr);
  Announce(completed);
  Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, completed);

  ForgetEnded();
  CommonExtern::SafeCall(std::exchange(onFinishedCallback_, nullptr));
}

void CutsceneManager::ForgetEnded() {
  // Whoever heard of the end may have started the next one, which alone can resume the game again.
  if (playingCutscene_ && !playingCutscene_->IsPlaying()) playingCutscene_ = nullptr;
}

}  // namespace quillmoor
