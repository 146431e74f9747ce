#pragma once

#include <optional>

namespace engine {

/// The moments of a frame at which the engine's systems do their work.
enum class FramePhase {
  Input,      ///< First of all.
  Loading,    ///< Loads and transfers complete here, before any component is updated.
  Physics,    ///< Once for each physics step, after `PhysicsTick`.
  Animation,  ///< After `Tick` and the tasks.
  Layout,     ///< After `LateTick`: widgets, particles and sound catch up with the frame.
  Draw,       ///< Also when headless.
  Cleanup,    ///< After the end-of-frame tasks and the deferred destruction.
  Shutdown,   ///< Once, after every scene object and asset has been destroyed.
};

/// Adds a system's step to every frame. Steps of one phase run by rising `order`.
///
///     const FrameStep advanceClips(FramePhase::Animation, &AdvanceClips);
struct FrameStep {
  FrameStep(FramePhase phase, void (*step)(), int order = 0);
};

/// Runs the frames.
class World {
 public:
  /// One frame, `realDelta` seconds after the last. Never called from inside a frame.
  static void Step(float realDelta);

  /// Steps at the target frame rate until the application is asked to quit. With `fixedStep`, every frame counts as
  /// that long and none is waited for.
  static void Run(std::optional<float> fixedStep = std::nullopt);

  /// Calls `Quitting`, destroys every scene, template and asset, and runs the `Shutdown` steps.
  static void Shutdown();

  /// Tell the components of all active objects.
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);

  /// Calls `DebugGui` on the enabled components that have it.
  static void RunDebugGui();
  static bool HasDebugGui();

 private:
  static void StepPhysics();
};

}  // namespace engine
