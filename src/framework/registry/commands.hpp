#pragma once

#include "engine/core/value.hpp"
#include "framework/registry/controller.hpp"

namespace quillmoor {

/// Registers every manager with the `AppFacade`.
class StartUpCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

/// Hands the body of a "DispatchMessage" to the scripts' "Network.OnSocket".
class SocketCommand : public ControllerCommand {
 public:
  struct Body {
    int key = 0;
    Value value;
  };

  void Execute(IMessage& message) override;
};

}  // namespace quillmoor
