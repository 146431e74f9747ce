#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "framework/registry/controller.hpp"

namespace quillmoor {

/// The registry of the long-lived managers, by name, and the front of the `Controller`.
class Facade : public Component {
 public:
  void Created() override { InitFramework(); }

  /// The scene object "GameManager", on which the managers live.
  Ref<SceneObject> AppGameManager();

  virtual void RegisterCommand(std::string_view commandName, CommandType commandType);
  virtual void RemoveCommand(std::string_view commandName);
  virtual bool HasCommand(std::string_view commandName) const;
  void RegisterMultiCommand(CommandType commandType, std::span<const std::string> commandNames);
  void RemoveMultiCommand(std::span<const std::string> commandNames);
  void SendMessageCommand(std::string message, Value body = {});

  /// The first registration of a name stays.
  void AddManager(std::string_view typeName, Value manager);

  /// Adds a `T` to `AppGameManager` unless the name is taken. Its `Created` runs before it can be found by name.
  template <class T>
  Ref<T> AddManager(std::string_view typeName) {
    if (!managers_.contains(typeName)) AddManager(typeName, AppGameManager()->AddComponent<T>());
    return GetManager<T>(typeName);
  }

  /// None for a name that is not registered.
  Value GetManager(std::string_view typeName) const;

  /// Throws `InvalidCast` when something else has the name.
  template <class T>
  Ref<T> GetManager(std::string_view typeName) const {
    return GetManager(typeName).As<Ref<T>>();
  }

  /// A manager that is a component is destroyed at the end of the frame.
  void RemoveManager(std::string_view typeName);

 protected:
  virtual void InitFramework();

 private:
  IController& GetController() const;

  IController* controller_ = nullptr;
  Ref<SceneObject> gameManager_;
  std::map<std::string, Value, std::less<>> managers_;
};

}  // namespace quillmoor
