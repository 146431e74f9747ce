#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SpatialListener;
}

namespace quillmoor {

class FmodAudioSource;

/// The player's ear, and the source of music and flat sounds. Only one is on at a time: a scene that brings its own
/// takes the music over from the previous one, and hands it back when it goes.
class FmodAudioListener : public Component {
 public:
  /// The listener that is on; none when there is none.
  static Ref<FmodAudioListener> instance();

  /// The source on this object, which is added when missing.
  Ref<FmodAudioSource> audio();

  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
  void Quitting() override { isPlaying_ = false; }

 private:
  static Ref<FmodAudioListener> FindEnabled(const FmodAudioListener* except);

  bool IsOn() const { return IsEnabled() && GetObject().IsActiveInHierarchy(); }
  void TakeOver();
  void HandBack();
  /// Switches without a hand-over of its own, which among three listeners would never end.
  void SwitchForPeer(bool on);

  Ref<FmodAudioSource> audio_;
  Ref<SpatialListener> listener_;
  Ref<FmodAudioListener> previous_;
  bool isPlaying_ = true;  ///< Until the application quits.
  bool switchedByPeer_ = false;
};

}  // namespace quillmoor
