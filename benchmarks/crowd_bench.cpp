/*
 * Times what a crowd of capsules costs a frame, once on the move and once at rest. Both benchmarks
 * build the same arena of floor, pillars and walkers, whose parts hang below one root. The chase
 * adds a pathfinder, a moving target and an agent for each walker, then steps the whole world; the
 * resting case steps nothing and calls the walkers' Move directly.
 */
#include <benchmark/benchmark.h>

#include "engine/navigation/path_agent.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "engine/scene/world.hpp"
#include "support/scenery.hpp"

namespace engine {
namespace {

constexpr float kFrameTime = 1.0f / 45.0f;
// Twenty seconds of game time, in which the target covers 240 degrees of its circle before the
// timing starts.
constexpr int kFramesToGather = 900;

/// A floor with pillars, and capsules in rows on it.
class Arena {
 public:
  explicit Arena(int walkerCount) {
    Adopt(*MakeFloor(80));
    for (int i = 0; i < 12; ++i) {
      // Pillars stand 30 degrees apart, in turn 7 and 16 units from the middle: number 3 is at 90
      // degrees, 16 units out. The target's circle of radius 11 runs between the two rings.
      const Vector3 angles{0, 30.0f * static_cast<float>(i), 0};
      Adopt(*MakeBox(Quaternion::Euler(angles) * Vector3{0, 1.5f, i % 2 == 0 ? 7.0f : 16.0f}, {2, 3, 2}, angles));
    }
    for (int i = 0; i < walkerCount; ++i) {
      // Rows of forty, 1.2 units apart: walker 45 gets column -15 and row -24, so it starts at x =
      // -18, z = -28.8.
      walkers.push_back(
          MakeWalker(Vector3{static_cast<float>(i % 40 - 20), 0, static_cast<float>(i / 40 - 25)} * 1.2f));
      Adopt(*walkers.back());
    }
  }
  ~Arena() {
    DestroyImmediate(root);
    Object::FreeDestroyed();
  }

  Ref<SceneObject> root = SceneObject::Create("Arena");
  std::vector<Ref<CapsuleController>> walkers;

 private:
  void Adopt(Component& part) { part.GetTransform().SetParent(root->GetTransform()); }
};

/// One whole frame of agents that chase a target round the pillars. They are faster than it, so they run as a pack.
void Crowd(benchmark::State& state) {
  const Arena arena(static_cast<int>(state.range(0)));
  arena.root->AddComponent<Pathfinder>()->Scan();
  const Ref<Transform> target = SceneObject::Create("Target", arena.root->GetTransform())->GetTransform();
  target->SetPosition({11, 0, 0});
  for (const auto& walker : arena.walkers) {
    const Ref<PathAgent> agent = walker->GetObject().AddComponent<PathAgent>();
    agent->target = target;
    agent->maxSpeed = 4;
    agent->acceleration = 30;
    agent->slowdownTime = 0.2f;
    agent->endReachedDistance = 0.2f;
    agent->repathInterval = 0.2f;
  }

  const auto frame = [&] {
    // At 12 degrees a second and 11 units out the target moves about 2.3 units a second, against
    // the agents' 4.
    target->RotateAround({}, Vector3::up, 12 * kFrameTime);
    World::Step(kFrameTime);
  };
  for (int i = 0; i < kFramesToGather; ++i) frame();
  for (auto _ : state) frame();

  float distance = 0;
  for (const auto& walker : arena.walkers)
    distance += Distance(walker->GetTransform().GetPosition(), target->GetPosition());
  state.counters["distanceToTarget"] = distance / static_cast<float>(arena.walkers.size());
}
BENCHMARK(Crowd)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

/// A frame's gravity for capsules that stand still.
void RestingCapsules(benchmark::State& state) {
  const Arena arena(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& walker : arena.walkers) benchmark::DoNotOptimize(walker->Move({0, -9.82f * kFrameTime, 0}));
  }
}
BENCHMARK(RestingCapsules)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
