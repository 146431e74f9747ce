#include "support/world_test.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/math/random.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/screen.hpp"
#include "engine/io/data_node.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr double kClockStart = 0.125;

}  // namespace

WorldTest::WorldTest() {
  std::string pattern = std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
  folder = pattern;
  std::filesystem::create_directory(folder / "package");
  Folders::SetPackage(folder / "package");
  Folders::SetProfile(folder / "profile");
  Random::Seed(1);
  // As a new process has them, whatever an earlier test in this one set.
  Time::SetScale(1.0f);
  Platform::SetKind(PlatformKind::Linux);
  Screen::Reset();
  Time::SetPhysicsStep(kStep);
  Time::MarkSceneLoad();
  // Only the layers that are named before any settings, all of which meet each other.
  for (int layer = 0; layer < Layers::kCount; ++layer) Layers::SetName(layer, "");
  Layers::SetName(0, "Default");
  Layers::SetName(5, "UI");
  Physics::LoadCollisionMatrix(DataNode());
  Time::FreezeClocks(true);
  // However long the process took to get here, real times then round the same way in every run.
  Time::SkipClocks(kClockStart - Time::Monotonic());
}

WorldTest::~WorldTest() {
  World::Shutdown();
  EXPECT_THAT(log.TakeErrors(), ::testing::IsEmpty()) << "Errors were logged that the test did not expect";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void WorldTest::Step(int frames) {
  for (; frames > 0; --frames) {
    if (Time::AreClocksFrozen()) Time::SkipClocks(step);
    World::Step(step);
  }
}

void WorldTest::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / step))); }

bool WorldTest::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (; !condition(); Step()) {
    if (maxFrames-- == 0) return false;
  }
  return true;
}

bool WorldTest::WaitUntil(const std::function<bool()>& condition, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  for (; !condition(); Step()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine
