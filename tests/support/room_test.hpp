#pragma once

#include "characters/npc/monster.hpp"
#include "characters/player/player.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "support/resource_test.hpp"

namespace quillmoor {

namespace devserver {
class GameServer;
}

/// A `ResourceTest` on a floor, connected as the host to a real game server whose pushes reach the current room.
/// Its package has the characters "Hero", "Wolf" (monster 11, boss value 5), "Totem" (puppets 1 and 2) and "Owl" (pet
/// 1). Monster 12 and puppet 3 are a "Rock" without components, and monster 13 has no template. The server's commands:
/// 1 is two wolves, 2 a repeatable wolf, and 3 a wolf that drops reward 9.
class RoomTest : public ResourceTest {
 protected:
  static constexpr int kSelf = 7;  ///< The local player's id.

  /// `sources` are added to the package.
  explicit RoomTest(Sources sources = {});
  ~RoomTest() override;

  /// Makes a room with a scene camera. `stage` holds the components and children of its one stage configuration,
  /// "Stage", beside the placer "Start"; `extras` holds further children of the room.
  void MakeRoom(std::string_view stage = "", std::string_view extras = "");
  /// The same, initialised (and so paused), with the server's preload answer in.
  void InitRoom(std::string_view stage = "", std::string_view extras = "");

  /// `fields` are further entries of the hero's script table. Its states are "Idle", "Born", "Relive", "Win" and
  /// "Dead".
  Ref<Player> MakeHero(int playerID, int heroID, int slot = 1, std::string_view fields = "");

  /// Steps until the server has answered everything that was sent to it.
  void Flush();

  /// Steps, and then runs the real-time timers that are due by the stepped clock.
  void StepTimers(float seconds);

  /// Counts an event that has no arguments.
  std::shared_ptr<int> Count(std::string_view event);

  template <class T>
  Ref<T> At(std::string_view name) const {
    return room->FindSceneObject(name, false)->GetComponent<T>();
  }
  ScriptTable Table(std::string_view source) { return Eval<ScriptTable>(source); }
  /// Those that live, in the order of their spawning.
  static std::vector<Ref<Monster>> Monsters();

  Ref<Room> room;
  std::vector<std::string> pushes;  ///< "route body" of each one that has come.

 private:
  void Connect();

  std::unique_ptr<devserver::GameServer> server_;
};

}  // namespace quillmoor
