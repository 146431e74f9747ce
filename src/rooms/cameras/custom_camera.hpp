#pragma once

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

class BaseRoom;

/// A state's own camera shot. While it shows, the battle camera, the GUI and all AI are off.
class CustomCamera {
 public:
  /// Shows a copy of the rig. Does nothing without one.
  void Play(Ref<SceneObject> rig);
  /// Glides the battle camera back from the rig. The AI and the GUI return, and "OnCustomizedCameraOver" is raised,
  /// when it has arrived.
  void Stop();
  /// Destroys the rig and restores nothing.
  void Discard();

 private:
  Ref<SceneObject> camInstance_;
  Ref<BaseRoom> lockedRoom_;
};

}  // namespace quillmoor
