#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Player;
struct CustomRoomMessage;

/// Where heroes arrive when they are taken to another area of the room, behind a black screen and with the room paused.
/// Its children are the places, one for each hero; without any it is the place itself. Commands find it by its name.
class TransferPlatform : public Component {
 public:
  /// Raised with `currentScene` when the room has resumed.
  static constexpr char kCompletedEvent[] = "OnTransferCompleted";

  /// With `allTransfer` the host's call moves everybody; without, any client's call moves its own hero.
  void OnActive(bool allTransfer, Delegate<void()> onFinish);

  void Enabled() override;
  void Disabled() override;

  Ref<SceneObject> reloadLightMap;  ///< Its `PrefabLightmapData` is put to use on arrival.
  Ref<SceneObject> currentScene;

 private:
  void OnCustomRoomMessage(const CustomRoomMessage& message);
  void Transfer(bool allTransfer);
  void OnReady(bool allTransfer);
  void SendAll() const;
  void Send(Player& hero, int index) const;
  Task<> Complete();

  Delegate<void()> onCompleted_;
};

}  // namespace quillmoor
