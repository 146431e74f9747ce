/*
 * Starts the application through a command: the first tick of `Main` adds the facade to its object
 * and calls `StartUp`, which sends the start-up message.
 */
#include "framework/registry/app_facade.hpp"

#include "engine/core/types/describe.hpp"
#include "framework/registry/commands.hpp"
#include "framework/registry/message.hpp"

namespace quillmoor {

ENGINE_TYPE(AppFacade, Facade) {}
ENGINE_TYPE(Main, Component) {}

Ref<AppFacade> AppFacade::Initialize(SceneObject& object) { return Instance = object.AddComponent<AppFacade>(); }

void AppFacade::InitFramework() {
  Facade::InitFramework();
  RegisterCommand(NotiConst::START_UP, &MakeCommand<StartUpCommand>);
}

void AppFacade::StartUp() {
  SendMessageCommand(NotiConst::START_UP);
  // The command serves one start only, so it is taken out once sent.
  RemoveCommand(NotiConst::START_UP);
}

void Main::FirstTick() { AppFacade::Initialize(GetObject())->StartUp(); }

}  // namespace quillmoor
