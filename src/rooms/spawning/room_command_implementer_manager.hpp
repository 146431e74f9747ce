#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "rooms/spawning/room_command.hpp"

namespace quillmoor {

/// Makes an implementer for each room command, and destroys the finished ones once a second.
class RoomCommandImplementerManager : public Component {
 public:
  static constexpr char ROOT_NAME[] = "RoomCommandImplementerRoot";

  static inline Ref<RoomCommandImplementerManager> Instance;

  void Created() override;
  void FirstTick() override;
  void Destroyed() override;

  /// Makes one and sets it to work; none for a type of command that has no implementer.
  Ref<IRoomCommandImplementer> AssignImplementer(const RoomCommandData& data, RoomCommandHandler& handler);
  Ref<IRoomCommandImplementer> CreateImplementer(int cmdType, std::string_view handlerID);
  void AddImplementer(int commandType, Ref<IRoomCommandImplementer> implementer);
  void RemoveUselessImplementers();

 private:
  template <class Implementer>
  Ref<IRoomCommandImplementer> CreaterImplementer(std::string_view handlerID);
  Task<> CollectLazily();

  Ref<Transform> implementerRoot_;
  std::map<int, std::vector<Ref<IRoomCommandImplementer>>> implementers_;
};

}  // namespace quillmoor
