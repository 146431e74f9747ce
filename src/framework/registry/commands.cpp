/*
 * Holds two commands: one brings the framework up, the other passes socket data to Lua. Start-up
 * adds the view, binds the socket command and then creates the managers in a fixed order on the
 * AppFacade, which must exist by then. After that a "DispatchMessage" reaches SocketCommand
 * through the Controller and ends in a script call.
 */
#include "framework/registry/commands.hpp"

#include "app/game_manager.hpp"
#include "app/panel_manager.hpp"
#include "content/config/config_loader.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/host/platform.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "framework/game_status_manager.hpp"
#include "framework/lua_manager.hpp"
#include "framework/registry/app_facade.hpp"
#include "framework/registry/app_view.hpp"
#include "framework/registry/message.hpp"
#include "framework/util.hpp"
#include "net/wire_client_manager.hpp"
#include "replication/character_sync_manager.hpp"
#include "sdk/platform/game_center_manager.hpp"
#include "sdk/platform/push_notification_manager.hpp"
#include "statemachine/animation/animation_transition_manager.hpp"
#include "ui/widgets/html_manager.hpp"
#include "update/launcher.hpp"

namespace quillmoor {
namespace {

/// Each manager's `Created` runs as it is added and may use those before it.
void AddManagers(AppFacade& facade) {
  facade.AddManager<LuaManager>(ManagerName::Lua);
  facade.AddManager<PanelManager>(ManagerName::Panel);
  facade.AddManager<ResourceManager>(ManagerName::Resource);
  facade.AddManager<WireClientManager>(ManagerName::WireClientManager);
  // On other platforms nothing is added under this name here, so callers must allow for a lookup
  // that gives none.
  if (Platform::IsIOS()) facade.AddManager<GameCenterManager>(ManagerName::GameCenterManager);
  facade.AddManager<HTMLManager>(ManagerName::HTMLManager);
  facade.AddManager<DispatcherEx>(ManagerName::DispatcherEx);
  facade.AddManager<CharacterSyncEventSender>(ManagerName::CharacterSyncEventSender);
  facade.AddManager<AnimationTransitionManager>(ManagerName::AnimationTransitionManager);
  facade.AddManager<ConfigLoader>(ManagerName::ConfigLoader);
  // The key differs from the class name: look the Launcher up as "ResourceUpdater".
  facade.AddManager<Launcher>(ManagerName::ResourceUpdater);
  facade.AddManager<GameStatusManager>(ManagerName::GameStatusManager);
  facade.AddManager<PushNotificationManager>(ManagerName::PushNotificationManager);
  // A test scene brings its own.
  if (!GameManager::Instance) facade.AddManager<GameManager>(ManagerName::Game);
}

}  // namespace

void StartUpCommand::Execute(IMessage&) {
  // Without a "GlobalGenerator" object, start-up goes on and adds no AppView.
  if (const auto generator = SceneObject::Find("GlobalGenerator")) generator->AddComponent<AppView>();
  // Bound before the managers are added, so a message sent from a manager's Created already finds
  // its command.
  AppFacade::Instance->RegisterCommand(NotiConst::DISPATCH_MESSAGE, &MakeCommand<SocketCommand>);
  AddManagers(*AppFacade::Instance);
  Log::Info("Quillmoor StartUp-------->>>>>");
}

void SocketCommand::Execute(IMessage& message) {
  // A message without a body is dropped; any other must carry a SocketCommand::Body.
  if (message.Body().IsNone()) return;
  const auto body = message.Body().As<Body>();
  Util::CallMethod("Network", "OnSocket", body.key, body.value);
}

}  // namespace quillmoor
