#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Sits on the object to which the Android host sends its answers, and hands them to `SDKManager`.
class SDKCallbackMessage : public Component {
 public:
  /// Finds or makes the receiver object, with this component, and keeps it across scene loads.
  static void SetUpReceiver();

  /// The host calls this by name.
  void OnGameSdkCallback(const std::string& json);
};

}  // namespace quillmoor
