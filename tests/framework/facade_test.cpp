/*
 * Drives the facade that keeps managers and commands by name and passes messages on. A message
 * goes to the command registered for its name; only without one does it reach the views that
 * listen for it. The cases cover start-up order, repeated and withdrawn registrations, and the
 * events that move the game status. The start-up case builds the game's own managers, while the
 * others use the facade and interpreter of ScriptTest.
 */
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/const.hpp"
#include "framework/game_status_manager.hpp"
#include "framework/registry/app_view.hpp"
#include "framework/registry/commands.hpp"
#include "framework/registry/message.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using Registry = ScriptTest;
using StartUp = WorldTest;

// Removes its own registration while it runs, so only the first message is kept from the views.
// The count is static because the command is made through a factory and the test never holds it.
struct CountingCommand : ControllerCommand {
  void Execute(IMessage& message) override {
    ++runs;
    AppFacade::Instance->RemoveCommand(message.Name());
  }

  static inline int runs = 0;
};

TEST_F(StartUp, MainRegistersTheManagersOnce) {
  Const::LogType = LogLevel::Log;  // The game manager applies it.
  const auto generator = SceneObject::Create("GlobalGenerator");
  Make<Main>("GameManager");
  Step();
  // Starting again must not announce or register anything a second time.
  AppFacade::Instance->StartUp();

  EXPECT_EQ(log.Take("StartUp-------->>>>>"), 1);
  EXPECT_EQ(LuaManager::Find()->GetName(), "GameManager");
  EXPECT_EQ(generator->GetComponents<AppView>().size(), 1u);
  EXPECT_TRUE(AppFacade::Instance->HasCommand("DispatchMessage"));
  EXPECT_TRUE(AppFacade::FindManager("GameCenterManager").IsNone());

  // Each may use those before it, so they are made in this order.
  std::uint32_t previous = 0;
  for (const char* name : {"LuaManager", "PanelManager", "ResourceManager", "WireClientManager", "HTMLManager",
                           "DispatcherEx", "CharacterSyncEventSender", "AnimationTransitionManager", "ConfigLoader",
                           "ResourceUpdater", "GameStatusManager", "PushNotificationManager", "GameManager"}) {
    const Ref<Component> manager = AppFacade::FindManager<Component>(name);
    ASSERT_TRUE(manager) << name;
    // The check relies on ids that grow in order of creation; exchange returns the id before and
    // stores the current one for the next round.
    EXPECT_LT(std::exchange(previous, manager->GetInstanceId()), manager->GetInstanceId()) << name;
  }
}

TEST_F(Registry, FirstRegistrationOfANameStays) {
  EXPECT_EQ(facade->AddManager<LuaManager>("LuaManager"), lua);
  // The name is taken, so the 5 is dropped and the lookup below still sees a LuaManager, which is
  // no View.
  facade->AddManager("LuaManager", 5);
  EXPECT_EQ(lua->GetComponents<LuaManager>().size(), 1u);
  EXPECT_THROW(facade->GetManager<View>("LuaManager"), InvalidCast);

  const auto user = Make<Manager>();
  EXPECT_EQ(user->GetLuaManager(), lua);
  EXPECT_FALSE(user->GetSoundManager());

  facade->RemoveManager("LuaManager");
  // The name is free at once, but the component lives until the next step.
  EXPECT_TRUE(lua && !LuaManager::Find());
  Step();
  EXPECT_FALSE(lua);
  const auto successor = facade->AddManager<LuaManager>("LuaManager");
  // The user must not hold on to the destroyed manager it was given before.
  EXPECT_EQ(user->GetLuaManager(), successor);
}

TEST_F(Registry, CommandKeepsAMessageFromTheViews) {
  const auto view = Make<AppView>();
  // A destroyed view must leave no entry that a later message would reach.
  DestroyImmediate(Make<AppView>());
  facade->RegisterCommand("UpdateMessage", &MakeCommand<CountingCommand>);

  facade->SendMessageCommand("UpdateMessage", "first");
  EXPECT_EQ(view->GetText(), "");
  facade->SendMessageCommand("UpdateMessage", "second");
  EXPECT_EQ(view->GetText(), "second");
  EXPECT_EQ(CountingCommand::runs, 1);

  // Only this name is withdrawn; UpdateProgress still arrives.
  Base::RemoveMessage(view, std::vector<std::string>{"UpdateMessage"});
  facade->SendMessageCommand("UpdateMessage", "third");
  EXPECT_EQ(view->GetText(), "second");
  facade->SendMessageCommand("UpdateProgress", 0.5);
  EXPECT_EQ(view->GetText(), "0.5");
}

struct CountingView : View {
  void OnMessage(IMessage&) override { ++heard; }
  int heard = 0;
};
ENGINE_TYPE(CountingView, View) { type.Name("FacadeTestView"); }

TEST_F(Registry, ViewHearsAMessageOnceHoweverOftenItRegistered) {
  const auto view = Make<CountingView>();
  const std::vector<std::string> twice = {"Ping", "Ping"};
  // The name repeats both within the list and across the calls.
  Base::RegisterMessage(view, twice);
  Base::RegisterMessage(view, twice);
  facade->SendMessageCommand("Ping");
  EXPECT_EQ(view->heard, 1);
}

TEST_F(Registry, SocketCommandReachesTheNetworkModule) {
  RunLua("Network = {OnSocket = function(key, value) heard = key .. value end}");
  facade->RegisterCommand("DispatchMessage", &MakeCommand<SocketCommand>);
  // Without a body nothing may reach the script, where joining nil would raise an error.
  facade->SendMessageCommand("DispatchMessage");
  facade->SendMessageCommand("DispatchMessage", Value(SocketCommand::Body{7, "x"}));
  EXPECT_EQ(Eval<std::string>("heard"), "7x");
  EXPECT_EQ(Message("Ping", {}, "t").ToString(), "Notification Name: Ping\nBody:null\nType:t");
}

TEST_F(Registry, GameStatusFollowsTheViewEvents) {
  const auto status = facade->AddManager<GameStatusManager>("GameStatusManager");
  const auto flags = [&] {
    return std::tuple(status->isViewLoaded, status->isLoadingCompleted, status->isEnteredScene);
  };

  Messenger::Broadcast("LoadingCompleted");
  Messenger::Broadcast("OnEnterScene");
  EXPECT_EQ(flags(), std::tuple(false, true, true));
  Messenger::Broadcast("ClearView", Eval<ScriptTable>("{}"));
  Messenger::Broadcast("ViewLoaded", Value("Battle"));
  EXPECT_EQ(flags(), std::tuple(true, false, false));

  // Destruction must also withdraw the listeners: the broadcast before carried a value, and the
  // last one carries none.
  DestroyImmediate(status);
  EXPECT_FALSE(GameStatusManager::Instance);
  EXPECT_NO_THROW(Messenger::Broadcast("ViewLoaded")) << "no listener is left to fix the argument count";
}

}  // namespace
}  // namespace quillmoor
