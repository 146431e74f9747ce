#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"
#include "sdk/services/remote_push_service.hpp"

namespace quillmoor {

/// Connects the remote push service, for a scene that carries this component. Anywhere but on Android it does nothing.
/// The service sends its messages to the object "Main Camera", so that is where the component belongs.
class PushServiceManager : public Component {
 public:
  using Arguments = RemotePushService::Arguments;

  /// Tells the service that the app is quitting.
  void beforeQuit();

  // Handlers that the service's event manager is not given.
  void SetPushTime(const Arguments& arguments);
  void RemoveLocalNotification(const Arguments& arguments);

  void FirstTick() override;
  void Destroyed() override;

 private:
  ENGINE_DESCRIBED(PushServiceManager);

  void InitPush(const Arguments& arguments);
  void StopPush(const Arguments& arguments);
  void ResumePush(const Arguments& arguments);
  void SetTags(const Arguments& arguments);
  void SetAlias(const Arguments& arguments);
  void AddLocalNotification(const Arguments& arguments);

  void OnMessage(const std::string& message);
  void OnNotification(const std::string& notification);
  void OnNotificationOpened(const std::string& notification);

  std::shared_ptr<RemotePushService> service_;  ///< Null until connected.
  Ref<SceneObject> receiver_;
};

}  // namespace quillmoor
