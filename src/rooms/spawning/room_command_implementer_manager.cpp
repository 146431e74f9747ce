#include "rooms/spawning/room_command_implementer_manager.hpp"

#include "engine/core/format.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomCommandImplementerManager, Component) {}

void RoomCommandImplementerManager::Created() {
  Instance = this;
  implementerRoot_ = GetTransform().Find(ROOT_NAME);
  if (!implementerRoot_) implementerRoot_ = SceneObject::Create(ROOT_NAME, GetTransform())->GetTransform();
}

void RoomCommandImplementerManager::FirstTick() { StartTask(CollectLazily()); }

void RoomCommandImplementerManager::Destroyed() {
  if (Instance == this) Instance = nullptr;
}

Ref<IRoomCommandImplementer> RoomCommandImplementerManager::AssignImplementer(const RoomCommandData& data,
                                                                              RoomCommandHandler& handler) {
  const Ref<IRoomCommandImplementer> implementer = CreateImplementer(data.commandType, data.handlerID);
  if (!implementer) return nullptr;
  implementer->Execute(data, handler);
  AddImplementer(data.commandType, implementer);
  return implementer;
}

template <class Implementer>
Ref<IRoomCommandImplementer> RoomCommandImplementerManager::CreaterImplementer(std::string_view handlerID) {
  if (!implementerRoot_) return nullptr;
  return SceneObject::Create(Format("Implementer_{0}", handlerID), implementerRoot_)->AddComponent<Implementer>();
}

Ref<IRoomCommandImplementer> RoomCommandImplementerManager::CreateImplementer(int cmdType, std::string_view handlerID) {
  return cmdType == RoomCommandType::SpawnMonster ? CreaterImplementer<MonsterSpawner>(handlerID) : nullptr;
}

void RoomCommandImplementerManager::AddImplementer(int commandType, Ref<IRoomCommandImplementer> implementer) {
  implementers_[commandType].push_back(implementer);
}

void RoomCommandImplementerManager::RemoveUselessImplementers() {
  for (auto& [commandType, implementers] : implementers_) {
    std::erase_if(implementers, [](const Ref<IRoomCommandImplementer>& implementer) {
      if (!implementer) return true;
      if (!implementer->IsFinished()) return false;
      implementer->Destroy();
      return true;
    });
  }
}

Task<> RoomCommandImplementerManager::CollectLazily() {
  while (true) {
    co_await Seconds(1.0f);
    RemoveUselessImplementers();
  }
}

}  // namespace quillmoor
