#pragma once

#include "rooms/spawning/monster_spawn_info.hpp"

namespace quillmoor {

class RoomCommandHandler;

/// Only `SpawnMonster` has an implementer; a command of another type counts as done at once.
namespace RoomCommandType {
inline constexpr int None = 0;
inline constexpr int SpawnMonster = 1;
inline constexpr int SpawnPot = 2;
inline constexpr int SpawnDropBox = 3;
}  // namespace RoomCommandType

/// The game server's answer to a handler's request.
struct RoomCommandData {
  void From(const ScriptTable& table);

  std::string handlerID;
  int commandType = RoomCommandType::None;
  bool repeatable = false;
  bool passOnFinish = false;  ///< Sent by the server; the client does not act on it.
  CommandMonsterData monsterData;
};

/// A component that carries one answer out.
class IRoomCommandImplementer {
 public:
  virtual void Execute(const RoomCommandData& data, RoomCommandHandler& handler) = 0;
  virtual void Stop() = 0;
  virtual bool IsFinished() const = 0;
  virtual void Destroy() = 0;

 protected:
  virtual ~IRoomCommandImplementer() = default;
};

}  // namespace quillmoor
