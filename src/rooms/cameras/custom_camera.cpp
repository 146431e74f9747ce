#include "rooms/cameras/custom_camera.hpp"

#include "app/game_manager.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

/// One entry for each AI lock that the glide in progress is to release. A shot that ends during an earlier one's glide
/// replaces that glide's completion, and so inherits its lock.
std::vector<Ref<BaseRoom>> locksToRelease;

void OnGlidedBack() {
  for (const Ref<BaseRoom>& room : std::exchange(locksToRelease, {})) {
    if (room) room->UnlockAllCharactersAI();
  }
  if (GameManager::Instance) GameManager::Instance->EnableGUI(true);
  Messenger::Broadcast(MessengerEvents::ON_CUSTOMIZED_CAMERA_OVER);
}

}  // namespace

void CustomCamera::Play(Ref<SceneObject> rig) {
  if (!rig) return;
  camInstance_ = Instantiate(rig);
  GameMainCamera::Instance().SetEnabled(false);
  if (GameManager::Instance) GameManager::Instance->EnableGUI(false);
  lockedRoom_ = BaseRoom::current;
  RoomStatic::LockAllCharactersAI();
}

void CustomCamera::Stop() {
  const Ref<SceneObject> rig = std::exchange(camInstance_, nullptr);
  if (!rig) return;
  locksToRelease.push_back(lockedRoom_);
  GameMainCamera& mainCamera = GameMainCamera::Instance();
  // Without a battle camera there is no glide to wait for.
  mainCamera.camera() ? mainCamera.RecoverFrom(rig->GetTransform(), OnGlidedBack) : OnGlidedBack();
  mainCamera.SetEnabled(true);
  Destroy(rig);
}

void CustomCamera::Discard() { Destroy(std::exchange(camInstance_, nullptr)); }

}  // namespace quillmoor
