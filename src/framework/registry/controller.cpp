/*
 * Maps message names to commands and to listening views, and delivers each message to one side or
 * the other. Registration and lookup share two containers guarded by syncRoot_; delivery copies
 * what it needs under that lock and then runs it unlocked.
 */
#include "framework/registry/controller.hpp"

#include <algorithm>

#include "framework/registry/message.hpp"

namespace quillmoor {

bool Controller::ViewEntry::ListensTo(std::string_view name) const {
  return std::ranges::find(names, name) != names.end();
}

Controller& Controller::Instance() {
  // Allocated once and never deleted, so it stays usable while other statics are destroyed at
  // exit.
  static auto& instance = *new Controller;
  return instance;
}

void Controller::RegisterCommand(std::string_view messageName, CommandType commandType) {
  const std::scoped_lock lock(syncRoot_);
  commandMap_[std::string(messageName)] = commandType;
}

void Controller::RemoveCommand(std::string_view messageName) {
  const std::scoped_lock lock(syncRoot_);
  commandMap_.erase(std::string(messageName));
}

bool Controller::HasCommand(std::string_view messageName) const {
  const std::scoped_lock lock(syncRoot_);
  return commandMap_.contains(messageName);
}

void Controller::RegisterViewCommand(Ref<IView> view, std::span<const std::string> commandNames) {
  const std::scoped_lock lock(syncRoot_);
  // Drops the entries of destroyed views, so the list does not keep growing with each restart.
  std::erase_if(viewCmdMap_, [](const ViewEntry& entry) { return !entry.view; });

  const auto known = std::ranges::find(viewCmdMap_, view, &ViewEntry::view);
  ViewEntry& entry = known != viewCmdMap_.end() ? *known : viewCmdMap_.emplace_back(ViewEntry{view});
  for (const std::string& name : commandNames) {
    if (!entry.ListensTo(name)) entry.names.push_back(name);
  }
}

void Controller::RemoveViewCommand(Ref<IView> view, std::span<const std::string> commandNames) {
  const std::scoped_lock lock(syncRoot_);
  const auto known = std::ranges::find(viewCmdMap_, view, &ViewEntry::view);
  if (known == viewCmdMap_.end()) return;
  // The entry stays even with no names left, so a view that registers again keeps its old place in
  // the order.
  for (const std::string& name : commandNames) std::erase(known->names, name);
}

void Controller::ExecuteCommand(IMessage& message) {
  CommandType commandType = nullptr;
  std::vector<Ref<IView>> views;
  {
    // The mutex is not recursive: a command that registered something while this lock was held
    // would deadlock.
    const std::scoped_lock lock(syncRoot_);
    if (const auto command = commandMap_.find(message.Name()); command != commandMap_.end()) {
      commandType = command->second;
    } else {
      for (const ViewEntry& entry : viewCmdMap_) {
        if (entry.ListensTo(message.Name())) views.push_back(entry.view);
      }
    }
  }

  if (commandType) commandType()->Execute(message);
  for (const Ref<IView>& view : views) {
    // An earlier view in this loop may have destroyed this one.
    if (view) view->OnMessage(message);
  }
}

}  // namespace quillmoor
