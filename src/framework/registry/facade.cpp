/*
 * Keeps managers in a map by name and forwards command calls to the Controller. The map belongs to
 * this facade while the command table is shared by the process, so a new facade starts with no
 * managers but still finds commands bound earlier. Facade::InitFramework sets the controller
 * pointer, so it must run before any command call.
 */
#include "framework/registry/facade.hpp"

#include "engine/core/types/describe.hpp"
#include "framework/registry/message.hpp"

namespace quillmoor {

ENGINE_TYPE(Facade, Component) {}

void Facade::InitFramework() {
  if (!controller_) controller_ = &Controller::Instance();
}

IController& Facade::GetController() const {
  if (!controller_) throw NullReference("The facade's object has never been active");
  return *controller_;
}

Ref<SceneObject> Facade::AppGameManager() {
  if (!gameManager_) gameManager_ = SceneObject::Find("GameManager");
  return gameManager_;
}

void Facade::RegisterCommand(std::string_view commandName, CommandType commandType) {
  GetController().RegisterCommand(commandName, commandType);
}

void Facade::RemoveCommand(std::string_view commandName) { GetController().RemoveCommand(commandName); }

bool Facade::HasCommand(std::string_view commandName) const { return GetController().HasCommand(commandName); }

void Facade::RegisterMultiCommand(CommandType commandType, std::span<const std::string> commandNames) {
  for (const std::string& name : commandNames) RegisterCommand(name, commandType);
}

void Facade::RemoveMultiCommand(std::span<const std::string> commandNames) {
  for (const std::string& name : commandNames) RemoveCommand(name);
}

void Facade::SendMessageCommand(std::string message, Value body) {
  // The message lives only for this call, so a receiver must copy what it wants to keep.
  Message note(std::move(message), std::move(body));
  GetController().ExecuteCommand(note);
}

// An existing entry is left alone; to replace a manager, remove it first.
void Facade::AddManager(std::string_view typeName, Value manager) { managers_.emplace(typeName, std::move(manager)); }

Value Facade::GetManager(std::string_view typeName) const {
  const auto found = managers_.find(typeName);
  return found != managers_.end() ? found->second : Value();
}

void Facade::RemoveManager(std::string_view typeName) {
  // The entry must still be there when the manager is fetched, so erasing comes second.
  Destroy(GetManager(typeName).AsOr<Ref<Component>>());
  managers_.erase(std::string(typeName));
}

}  // namespace quillmoor
