#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Receives the community SDK's callbacks.
class NCCallbackListener : public Component {
 public:
  /// Makes the listener and its object when they do not exist yet.
  static Ref<NCCallbackListener> GetInstance();

  void OnLogin(bool success);
  void OnProfile(const std::string& json);
  /// Saves a picture of the screen and opens the community's article posting with it.
  void OnClickScreenShotButton();

 private:
  static Task<> ShareScreenshot();
};

}  // namespace quillmoor
