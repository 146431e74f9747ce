#pragma once

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/singleton.hpp"

namespace engine {
class Cutscene;
}

namespace quillmoor {

/// Plays one cutscene at a time behind the scripts' fade. The room is paused meanwhile, and the GUI and the main camera
/// are off. Start and end are stage events: "CutsceneStarted:TAG" and "CutsceneCompleted:TAG".
class CutsceneManager : public Singleton<CutsceneManager> {
 public:
  /// Stops the one that is playing, and replaces one that waits for the fade.
  void Play(Ref<Cutscene> cutscene);
  void Stop();
  /// Calls back when the playing or waiting cutscene has ended; at once without one. A later call replaces this one.
  void WaitPlayingCutscene(Delegate<void()> onFinished);

 private:
  void Start();
  void OnFinished();
  void ForgetEnded();

  Ref<Cutscene> pendingCutscene_;
  Ref<Cutscene> playingCutscene_;
  Delegate<void()> onFinishedCallback_;
};

}  // namespace quillmoor
