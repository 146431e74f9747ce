/*
 * Joins the remote push service to this component in both directions. FirstTick fetches the
 * service, sees to the receiver object, initializes the service and registers handlers under the
 * receiver's name. Requests then reach the private handlers, which unpack the arguments and call
 * the service, while incoming messages arrive by name through the type description and are only
 * logged. The registered handlers use service_ unchecked, because they are registered only once it
 * is set; methods that can be reached without that registration check it first.
 */
#include "sdk/platform/push_service_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/platform.hpp"
#include "foundation/settings/const.hpp"

namespace quillmoor {
namespace {

// One name serves as the scene object's name, the service's target and the key of the handlers, so
// all three change together.
constexpr const char* kReceiverName = "Main Camera";

}  // namespace

ENGINE_TYPE(PushServiceManager, Component) {
  // Incoming messages are matched by these strings, so the methods behind them can be renamed but
  // the strings cannot.
  type.Message("recvMessage", &PushServiceManager::OnMessage)
      .Message("recvNotification", &PushServiceManager::OnNotification)
      .Message("openNotification", &PushServiceManager::OnNotificationOpened);
}

void PushServiceManager::FirstTick() {
  service_ = Platform::IsAndroid() ? RemotePushService::Get() : nullptr;
  if (!service_) return;

  receiver_ = SceneObject::Find(kReceiverName);
  // A scene without such an object gets an empty one, so that the service has something to address
  // by this name.
  if (!receiver_) receiver_ = SceneObject::Create(kReceiverName);
  // Comes before Initialize, so that a debug build has the mode on from the start.
  if (Const::DebugBuild) service_->SetDebugMode(true);
  service_->Initialize(kReceiverName);

  using Request = RemotePushService::Request;
  // Binds one private method to one request. All share the receiver's name, which lets Destroyed
  // remove them in one call.
  const auto handle = [this](Request request, void (PushServiceManager::*method)(const Arguments&)) {
    service_->AddHandler(kReceiverName, request, Delegate<void(const Arguments&)>(this, method));
  };
  handle(Request::Initialize, &PushServiceManager::InitPush);
  handle(Request::Stop, &PushServiceManager::StopPush);
  handle(Request::Resume, &PushServiceManager::ResumePush);
  handle(Request::SetTags, &PushServiceManager::SetTags);
  handle(Request::SetAlias, &PushServiceManager::SetAlias);
  handle(Request::AddLocalNotification, &PushServiceManager::AddLocalNotification);
}

void PushServiceManager::Destroyed() {
  // The handlers are bound to this component, so they are taken back before it goes. Both pointers
  // are still null if FirstTick never ran or found no service.
  if (service_ && receiver_) service_->RemoveHandlers(kReceiverName);
}

void PushServiceManager::beforeQuit() {
  if (service_) service_->NotifyQuitting();
}

void PushServiceManager::InitPush(const Arguments&) {
  Log::Info("[PushServiceManager] initialise");
  service_->Initialize(kReceiverName);
}

void PushServiceManager::StopPush(const Arguments&) {
  Log::Info("[PushServiceManager] stop");
  service_->Stop();
}

void PushServiceManager::ResumePush(const Arguments&) {
  Log::Info("[PushServiceManager] resume");
  service_->Resume();
}

void PushServiceManager::SetTags(const Arguments& arguments) {
  Log::Info("[PushServiceManager] set tags");
  service_->SetTags(arguments.at("tags"));
}

void PushServiceManager::SetAlias(const Arguments& arguments) {
  Log::Info("[PushServiceManager] set alias");
  service_->SetAlias(arguments.at("alias"));
}

void PushServiceManager::AddLocalNotification(const Arguments& arguments) {
  Log::Info("[PushServiceManager] add local notification");
  // Ids and time arrive as text and are parsed to 64 bits. All six values are read before the
  // service is called, so a read that throws adds nothing.
  service_->AddLocalNotification({.builderId = Parse<std::int64_t>(arguments.at("builderId")),
                                  .content = arguments.at("content"),
                                  .title = arguments.at("title"),
                                  .notificationId = Parse<std::int64_t>(arguments.at("notificationId")),
                                  .broadcastTime = Parse<std::int64_t>(arguments.at("broadcastTime")),
                                  .extras = arguments.at("extras")});
}

void PushServiceManager::SetPushTime(const Arguments& arguments) {
  // Needed here because this public method may be called before FirstTick, or where there is no
  // service.
  if (!service_) return;
  Log::Info("[PushServiceManager] set push time");
  service_->SetPushTime(arguments.at("days"), Parse<int>(arguments.at("start_time")),
                        Parse<int>(arguments.at("end_time")));
}

void PushServiceManager::RemoveLocalNotification(const Arguments& arguments) {
  if (!service_) return;
  Log::Info("[PushServiceManager] remove local notification");
  service_->RemoveLocalNotification(Parse<std::int64_t>(arguments.at("notificationId")));
}

void PushServiceManager::OnMessage(const std::string& message) { Log::Info("recv----message-----{0}", message); }

void PushServiceManager::OnNotification(const std::string& notification) {
  Log::Info("recv---notification---{0}", notification);
}

void PushServiceManager::OnNotificationOpened(const std::string& notification) {
  Log::Info("recv---openNotification---{0}", notification);
}

}  // namespace quillmoor
