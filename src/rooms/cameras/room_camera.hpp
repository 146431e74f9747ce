#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

/// An animated camera rig, such as for a monster's entrance. It is shown between two of the scripts' fades to black.
class RoomCamera : public Component {
 public:
  static constexpr float BlackScreenFadeTime = 0.6f;  ///< Seconds.

  void Created() override;

  /// The shot lasts as long as the default clip. `cb` runs when it is over; at once without a clip player or fades.
  void Play(std::string animName, Delegate<void()> cb);
  /// Fades to black and hands the view back.
  void OnFinish(Delegate<void()> cb);

 private:
  void Open(const std::string& animName, Delegate<void()> cb);

  Ref<ClipPlayer> cameraAnimation_;
};

}  // namespace quillmoor
