#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class IMessage;

/// Handles one message; a new one is made for each.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(IMessage& message) = 0;
};

class ControllerCommand : public ICommand {
 public:
  void Execute(IMessage& message) override {}
};

/// A class of commands, as the function that makes one: `&MakeCommand<StartUpCommand>`.
using CommandType = std::unique_ptr<ICommand> (*)();

template <std::derived_from<ICommand> Command>
std::unique_ptr<ICommand> MakeCommand() {
  return std::make_unique<Command>();
}

/// A component that hears messages.
class IView {
 public:
  virtual ~IView() = default;
  virtual void OnMessage(IMessage& message) = 0;
};

class IController {
 public:
  virtual ~IController() = default;

  /// Replaces the command that the name had.
  virtual void RegisterCommand(std::string_view messageName, CommandType commandType) = 0;
  /// A view hears each message once, however often the name is given. It is held weakly.
  virtual void RegisterViewCommand(Ref<IView> view, std::span<const std::string> commandNames) = 0;
  /// Runs the message's command; only when it has none does it go to the views, in the order they first registered.
  virtual void ExecuteCommand(IMessage& message) = 0;
  virtual void RemoveCommand(std::string_view messageName) = 0;
  virtual void RemoveViewCommand(Ref<IView> view, std::span<const std::string> commandNames) = 0;
  virtual bool HasCommand(std::string_view messageName) const = 0;
};

/// Routes messages to commands and views. There is one for the whole process, so its registrations survive a restart.
/// Commands and views run outside its lock and may change the registrations.
class Controller final : public IController {
 public:
  static Controller& Instance();

  void RegisterCommand(std::string_view messageName, CommandType commandType) override;
  void RegisterViewCommand(Ref<IView> view, std::span<const std::string> commandNames) override;
  void ExecuteCommand(IMessage& message) override;
  void RemoveCommand(std::string_view messageName) override;
  void RemoveViewCommand(Ref<IView> view, std::span<const std::string> commandNames) override;
  bool HasCommand(std::string_view messageName) const override;

 private:
  struct ViewEntry {
    bool ListensTo(std::string_view name) const;

    Ref<IView> view;
    std::vector<std::string> names;
  };

  Controller() = default;

  std::map<std::string, CommandType, std::less<>> commandMap_;
  std::vector<ViewEntry> viewCmdMap_;
  mutable std::mutex syncRoot_;
};

}  // namespace quillmoor
