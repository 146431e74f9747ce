/*
 * Gives the community SDK's callbacks an object in the scene to arrive at. Login and profile
 * answers are only logged. The screenshot button starts a task that spreads capture, encoding and
 * posting over frames and ends by handing the saved picture to the community SDK.
 */
#include "sdk/alderon/nc_callback_listener.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/image.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "sdk/services/community_sdk.hpp"

namespace quillmoor {

ENGINE_TYPE(NCCallbackListener, Component) {}

Ref<NCCallbackListener> NCCallbackListener::GetInstance() {
  constexpr const char* kObjectName = "NaverCafeCallbackListener";
  static Ref<NCCallbackListener> instance;
  // While the cached reference holds, no search is made. Otherwise the object is looked up by name
  // before one is created, and the same goes for its component, so a listener already in the scene
  // is reused and not doubled.
  if (instance) return instance;

  Ref<SceneObject> object = SceneObject::Find(kObjectName);
  if (!object) object = SceneObject::Create(kObjectName);
  instance = object->GetComponent<NCCallbackListener>();
  if (!instance) instance = object->AddComponent<NCCallbackListener>();
  return instance;
}

void NCCallbackListener::OnLogin(bool success) { Log::Info("Naver cafe login callback : {0}", success); }

void NCCallbackListener::OnProfile(const std::string& json) { Log::Info("Naver cafe profile callback : {0}", json); }

void NCCallbackListener::OnClickScreenShotButton() { StartTask(ShareScreenshot()); }

Task<> NCCallbackListener::ShareScreenshot() {
  // The capture waits for the end of the frame so that the picture shows a completely drawn
  // screen.
  co_await EndOfFrame();
  const Image screen = Graphics::CaptureScreen();

  // Reading and encoding are both slow, so they get a frame each.
  co_await NextFrame();
  // The name is fixed, so each screenshot replaces the last and the folder does not fill up.
  const std::string path = Folders::Writable() + "/GLShareImage.png";
  ReplaceFile(path, screen.EncodePng());
  // Asked for only now, after the waits. Without a community SDK the picture is still saved, but
  // no page opens.
  if (const auto community = CommunitySDK::Get()) community->OpenArticlePostWithImage(path);
}

}  // namespace quillmoor
