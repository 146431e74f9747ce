#pragma once

#include <cstdint>

namespace engine {

/// The frame's times and the clocks. Times are in seconds. Frame times are constant within a frame.
class Time {
 public:
  /// Scaled time since the last frame; the physics step while one is running.
  static float Delta() { return frame_.delta; }
  /// Scaled game time at the start of this frame.
  static float Now() { return static_cast<float>(frame_.now); }
  static float UnscaledDelta() { return frame_.unscaledDelta; }
  static float UnscaledNow() { return static_cast<float>(frame_.unscaledNow); }
  static float SinceSceneLoad() { return static_cast<float>(frame_.now - frame_.sceneLoad); }
  static int FrameCount() { return frame_.count; }

  /// Applies from the next frame. At 0 game time stands still, but components are still updated.
  static float Scale() { return frame_.scale; }
  static void SetScale(float scale);

  static float PhysicsStep() { return frame_.physicsStep; }
  static void SetPhysicsStep(float seconds);

  /// 0 or less leaves the rate to the frame loop's default of 60.
  static int TargetFrameRate() { return frame_.targetRate; }
  static void SetTargetFrameRate(int framesPerSecond) { frame_.targetRate = framesPerSecond; }

  /// Seconds since the program started. Unlike the times above it moves within a frame, and any thread may read it.
  static float Real() { return static_cast<float>(Monotonic()); }
  /// The same with full precision. It goes on while the machine is suspended.
  static double Monotonic();
  /// Milliseconds since 1970.
  static std::int64_t UtcMilliseconds();

  /// For tests: stops the three clocks above from following real time, or lets them go on from where they stand.
  static void FreezeClocks(bool frozen);
  static bool AreClocksFrozen();
  /// For tests: moves the three clocks ahead.
  static void SkipClocks(double seconds);

  /// Restarts `SinceSceneLoad`.
  static void MarkSceneLoad() { frame_.sceneLoad = frame_.now; }

 private:
  friend class World;

  struct Frame {
    float delta, unscaledDelta;
    double now, unscaledNow, sceneLoad;
    int count;
    float scale, physicsStep;
    int targetRate;
  };

  static void BeginFrame(float realDelta);

  static inline constinit Frame frame_{.scale = 1.0f, .physicsStep = 0.02f};
};

}  // namespace engine
