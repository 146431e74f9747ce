/*
 * Moves heroes to the places of a platform while the screen is black and the room is paused, then
 * lets the room go on. OnActive either starts Transfer on this client at once or sends a room
 * message with the platform's name, and the listener added in Enabled turns that message into the
 * same Transfer. From there control passes through the black screen's callback to OnReady, which
 * places the heroes, and on to the Complete task, which takes back the pause and the free picking.
 */
#include "rooms/features/transfer_platform.hpp"

#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/designer_options.hpp"
#include "render/scene/prefab_lightmap_data.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/features/black_screen.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kTransferCommand = "TransferCommand";

}  // namespace

ENGINE_TYPE(TransferPlatform, Component) {
  type.Field("reloadLightMap", &TransferPlatform::reloadLightMap)
      .Field("currentScene", &TransferPlatform::currentScene);
}

void TransferPlatform::Enabled() {
  Messenger::AddListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this, &TransferPlatform::OnCustomRoomMessage);
}

void TransferPlatform::Disabled() {
  Messenger::RemoveListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this,
                            &TransferPlatform::OnCustomRoomMessage);
}

void TransferPlatform::OnActive(bool allTransfer, Delegate<void()> onFinish) {
  // Stored only on the client where OnActive was called; a client reached by the message alone
  // keeps whatever it held before.
  onCompleted_ = std::move(onFinish);
  if (allTransfer) {
    RoomStatic::SendCustomRoomMessage(kTransferCommand, GetName());
  } else {
    Transfer(false);
  }
}

void TransferPlatform::OnCustomRoomMessage(const CustomRoomMessage& message) {
  // All platforms listen to the same command and the name picks one, so two platforms of one name
  // would both transfer.
  if (message.type == kTransferCommand && message.message == GetName()) Transfer(true);
}

void TransferPlatform::Transfer(bool allTransfer) {
  RoomStatic::Pause();
  RoomStatic::SetRewardFreePicking(true);
  for (const Ref<Puppet>& puppet : RoomStatic::GetFightableCharacters<Puppet>()) {
    if (puppet) puppet->Kill(false);
  }
  BehindBlackScreen(Guarded(this, [this, allTransfer] { OnReady(allTransfer); }));
}

void TransferPlatform::OnReady(bool allTransfer) {
  // Without a local hero nobody is placed from here, but Complete still has to run, or the room
  // would stay paused.
  if (const Ref<Player> self = RoomStatic::GetSelfPlayer()) {
    if (allTransfer) {
      SendAll();
    } else {
      Send(*self, RoomStatic::GetPlayerIndex(self->playerID()));
    }
    const auto lightmaps = reloadLightMap ? reloadLightMap->GetComponent<PrefabLightmapData>() : nullptr;
    if (lightmaps) lightmaps->UseLightMap();
    GameMainCamera::Instance().ResetToInitPosition();
  }
  StartTask(Complete());
}

void TransferPlatform::SendAll() const {
  // Every client arrives at the same order and moves its own heroes; replication brings the others.
  std::vector<Ref<Player>> heroes = RoomStatic::GetRealPlayers();
  // The position in this sorted list picks the place: ids 7, 3 and 5 get the indices 2, 0 and 1
  // whatever order the list had.
  StableSort(heroes, [](const Ref<Player>& hero) { return hero->playerID(); });
  for (int index = 0; index < std::ssize(heroes); ++index) {
    if (heroes[index] && !heroes[index]->syncAgent.isSlave()) Send(*heroes[index], index);
  }
}

void TransferPlatform::Send(Player& hero, int index) const {
  const Transform& platform = GetTransform();
  const int count = platform.ChildCount();
  // Surplus heroes share the last place: with three children, index 5 becomes 2, and an index of
  // -1 becomes 0.
  const Transform& place = count > 0 ? *platform.GetChild(std::clamp(index, 0, count - 1)) : platform;
  hero.moveAgent->Teleport(place.GetPosition());
  hero.moveAgent->LookTo(place.Forward());
  hero.syncAgent.SyncTransform(hero.GetTransform());
}

Task<> TransferPlatform::Complete() {
  if (LuaFunctionHelper::FadeOutBlackScreen) {
    co_await Seconds(DesignerOptions(&GameGlobalSettings::sceneManagementOptions).transferCompletedDelay);
    CommonExtern::SafeCall(LuaFunctionHelper::FadeOutBlackScreen, nullptr);
  }
  // Projectiles go before Resume, so that none from before the transfer flies on. The caller's
  // delegate also runs while the room is still paused, whereas the event below is raised after it
  // has resumed.
  for (const Ref<FightableCharacter>& character : RoomStatic::GetFightableCharacters<FightableCharacter>()) {
    if (character) character->ClearProjectiles();
  }
  CommonExtern::SafeCall(onCompleted_);
  RoomStatic::Resume();
  RoomStatic::SetRewardFreePicking(false);
  Messenger::Broadcast(kCompletedEvent, currentScene);
}

}  // namespace quillmoor
