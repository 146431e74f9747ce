#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"
#include "support/allocations.hpp"
#include "support/log_capture.hpp"

namespace engine {

/// A headless world with a fixed step and seed, clocks that move only with its frames, and folders of its own.
/// Every test runs in its own process, but the fixtures also let all run in one, in any order: each resets the
/// process-wide state that it relies on. It fails on any logged error that it has not taken from `log`.
class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 50.0f;  ///< One physics step in each frame.

  WorldTest();
  ~WorldTest() override;

  void Step(int frames = 1);
  /// The nearest whole number of frames.
  void StepSeconds(float seconds);
  /// For game logic: steps at most `maxFrames`, and gives whether the condition came true.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000);
  /// For threads and sockets: the same, leaving them a moment of real time between frames.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double realSeconds = 60.0);

  /// A component on a new object.
  template <class T>
  Ref<T> Make(std::string name = "Object", Ref<Transform> parent = nullptr) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
  }

  /// A temporary folder that goes with the test. It holds the package ("package") and the profile ("profile").
  std::filesystem::path folder;
  LogCapture log;
  float step = kStep;  ///< Seconds in each frame.
};

}  // namespace engine
