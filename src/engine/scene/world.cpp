/*
 * Advances the engine frame by frame. Systems announce their steps through `FrameStep`, which
 * files them by phase; `World::Step` then runs the phases of a frame in a set order, interleaved
 * with the component hooks of `Schedule` and the tasks of `RunningTask`. Physics runs at its own
 * step length inside the frame and keeps unspent time in a backlog between frames. `World::Run`
 * paces the frames, and `World::Shutdown` tears down scenes, templates and assets before the last
 * phase runs.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/asset.hpp"
#include "engine/core/time.hpp"
#include "engine/host/application.hpp"
#include "engine/scene/component_snapshot.hpp"
#include "engine/scene/private/running_task.hpp"
#include "engine/scene/private/schedule.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

using detail::RunningTask;
using detail::TaskPhase;

constexpr int kDefaultFrameRate = 60;

struct OrderedStep {
  int order;
  void (*run)();
};

// Built on first use, because `FrameStep` objects in other files may register before this file's
// own statics exist, and never deleted. `Shutdown` sizes the array, so it has to stay the last
// phase.
std::vector<OrderedStep>& StepsOf(FramePhase phase) {
  static auto& steps = *new std::array<std::vector<OrderedStep>, static_cast<int>(FramePhase::Shutdown) + 1>;
  return steps[static_cast<std::size_t>(phase)];
}

void RunSteps(FramePhase phase) {
  const auto& steps = StepsOf(phase);
  for (std::size_t i = 0; i < steps.size(); ++i) Contain(steps[i].run);
}

template <class F>
void NotifyActiveComponents(const F& notify) {
  for (const Ref<Component>& component : SceneObject::GetComponentsInScenes<Component>()) {
    if (component && component->IsCreated()) Contain([&] { notify(*component); });
  }
}

constinit double physicsBacklog = 0.0;

}  // namespace

FrameStep::FrameStep(FramePhase phase, void (*step)(), int order) {
  auto& steps = StepsOf(phase);
  // Goes after steps of equal order, so those run in the order they were added: with orders 0 and
  // 5 present, another 0 lands between them.
  steps.insert(std::ranges::upper_bound(steps, order, {}, &OrderedStep::order), {order, step});
}

void World::Step(float realDelta) {
  Schedule& schedule = Schedule::Instance();
  Time::BeginFrame(realDelta);
  RunSteps(FramePhase::Input);
  RunSteps(FramePhase::Loading);
  StepPhysics();

  schedule.RunFirstTicks();
  schedule.Run(Hook::Tick, &Component::Tick);
  schedule.RunRepeatedCalls();
  RunningTask::RunPhase(TaskPhase::Frame);
  // What this frame has made so far is set up before it is animated and drawn.
  schedule.RunFirstTicks();
  RunSteps(FramePhase::Animation);
  schedule.Run(Hook::LateTick, &Component::LateTick);
  RunSteps(FramePhase::Layout);
  RunSteps(FramePhase::Draw);

  RunningTask::RunPhase(TaskPhase::EndOfFrame);
  schedule.RunDestruction();
  RunSteps(FramePhase::Cleanup);
  Object::FreeDestroyed();
}

void World::StepPhysics() {
  constexpr double kRoundingSlack = 1e-6;
  const float frameDelta = Time::Delta();
  // With a step of 0.02 s and frames of 0.05 s, the first frame takes two steps and leaves 0.01 s,
  // and the next takes three. The slack keeps a rounding error from putting off a step that is
  // due. A short frame may take none.
  for (physicsBacklog += frameDelta; physicsBacklog + kRoundingSlack >= Time::PhysicsStep();) {
    physicsBacklog -= Time::PhysicsStep();
    // Hooks, steps and tasks run under the physics step as the delta; the frame's own value is put
    // back after the loop.
    Time::frame_.delta = Time::PhysicsStep();
    Schedule::Instance().Run(Hook::PhysicsTick, &Component::PhysicsTick);
    RunSteps(FramePhase::Physics);
    RunningTask::RunPhase(TaskPhase::Physics);
  }
  Time::frame_.delta = frameDelta;
}

void World::Run(std::optional<float> fixedStep) {
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::duration<float>;
  const auto period = [] {
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
    return std::chrono::duration_cast<Clock::duration>(Duration(1.0f / static_cast<float>(rate)));
  };

  // `last` starts one period back, so the first frame has a usual length instead of almost zero.
  Clock::time_point due = Clock::now(), last = due - period();
  while (!Application::IsQuitRequested()) {
    const Clock::time_point now = Clock::now();
    Step(fixedStep.value_or(Duration(now - std::exchange(last, now)).count()));
    if (fixedStep) continue;
    // Deadlines follow one another, so oversleeping does not lower the rate; a late frame starts the series anew.
    due = std::max(due + period(), Clock::now());
    std::this_thread::sleep_until(due);
  }
}

void World::Shutdown() {
  NotifyActiveComponents([](Component& component) { component.Quitting(); });

  // A hook may bring a service's object back to life; a few rounds settle that.
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    for (const Ref<Scene>& scene : Scene::All()) DestroyImmediate(scene);
    DestroyImmediate(Scene::Persistent());
  }
  DestroyImmediate(Scene::Templates());
  for (const Ref<Asset>& asset : Asset::All()) Contain([&] { DestroyImmediate(asset); });
  Object::FreeDestroyed();
  RunSteps(FramePhase::Shutdown);
  // Releases what the `Shutdown` steps themselves destroyed.
  Object::FreeDestroyed();
}

void World::NotifyFocus(bool focused) {
  NotifyActiveComponents([=](Component& component) { component.FocusChanged(focused); });
}

void World::NotifyPause(bool paused) {
  NotifyActiveComponents([=](Component& component) { component.PauseChanged(paused); });
}

void World::RunDebugGui() { Schedule::Instance().Run(Hook::DebugGui, &Component::DebugGui); }

bool World::HasDebugGui() { return Schedule::Instance().IsAnyoneWaitingFor(Hook::DebugGui); }

}  // namespace engine
