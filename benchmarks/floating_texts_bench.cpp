// A frame of the floating texts over a crowd, and the pass alone that parts the stacked texts of neighbours.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/math/random.hpp"
#include "engine/scene/world.hpp"
#include "support/widget_test.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/texts/hud_text.hpp"

namespace quillmoor {
namespace {

// The characters stand where the battle frame's crowd does: spread evenly over a disc, the first hundred on its
// inner quarter, so that four times as many cover four times the ground as thickly.
constexpr int kSpawnPoints = 400;
constexpr float kRadius = 13.0f;
constexpr float kGoldenAngle = 2.39996f;

/// The sample's value texts, with the system's font for the digits.
constexpr const char* kScreen = R"(
/Overhead:
  Panel: {depth: 4}
  HUDRoot:
  /ValueTexts:
    HUDText:
      fontSize: 28
      pivot: Bottom
      fontStyle: Bold
      effect: Outline
      offsetCurve: [[0, 24], [1.2, 80]]
      alphaCurve: [[0.9, 1], [1.2, 0]]
      scaleCurve: [[0, 0.6], [0.08, 1.3], [0.2, 1]]
      randomOffsetToTarget: [0.35, 0.1]
)";

/// Characters with a value emitter each, seen as the battle camera sees the arena, each just hit twice.
class Crowd {
 public:
  explicit Crowd(int characters) {
    Random::Seed(1);
    const Ref<SceneObject> emitter = screen_->GetTransform().Find("Overhead/ValueTexts")->GetObject();
    for (int index = 1; index <= characters; ++index) {
      const float distance = kRadius * std::sqrt(static_cast<float>(index) / kSpawnPoints);
      const float angle = static_cast<float>(index) * kGoldenAngle;
      const Ref<Transform> pivot = SceneObject::Create("FloatingTextPivot")->GetTransform();
      pivot->SetPosition({distance * std::sin(angle), 1.8f, distance * std::cos(angle)});
      const Ref<SceneObject> copy = Instantiate(emitter, emitter->GetTransform().GetParent());
      const Ref<UIFollowTarget> follow = copy->AddComponent<UIFollowTarget>();
      follow->target = pivot;
      follow->enableUpdate = false;
      const Ref<HUDText> texts = copy->GetComponent<HUDText>();
      texts->followTarget = follow;
      texts->Add("[FF6A5E]-131[-]", std::nullopt, 0.0f, 28);
      texts->Add("[FFD24A]-59[-]", std::nullopt, 0.0f, 38);
      emitters_.push_back(texts);
    }
    DestroyImmediate(emitter);
    // Past the pop, with the older number risen well above the newer one's place.
    World::Step(0.5f);
  }
  ~Crowd() { World::Shutdown(); }

  /// Each emitter animates and stacks its own texts again, where they stand before the characters' texts are parted.
  void Restack() const {
    for (const Ref<HUDText>& texts : emitters_) texts->Tick();
  }

  /// Gives every character one new number, as an area attack on the whole crowd does.
  void HitAll() const {
    for (const Ref<HUDText>& texts : emitters_) texts->Add("[FF6A5E]-131[-]", std::nullopt, 0.0f, 28);
  }

  /// Lets every text rise, fade and go back to its emitter's pool.
  static void Expire() { World::Step(2.0f); }

  /// Pairs of texts that cover each other, which should stay few.
  int CountOverlaps() const {
    std::vector<Area> areas;
    for (const Ref<Label>& label : screen_->GetComponentsInChildren<Label>()) {
      if (!label->GetText().empty() && label->GetAlpha() > 0)
        areas.push_back(label->GetAreaIn(&screen_->GetTransform()));
    }
    int overlaps = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const Area shared = areas[i].Overlap(areas[j]);
        overlaps += shared.Width() > 0 && shared.Height() > 0 ? 1 : 0;
      }
    }
    return overlaps;
  }

 private:
  Ref<SceneObject> uiCamera_ = MakeWidgetCamera();
  // As the battle camera sees the arena's middle: 21 degrees down, from 11 units away. The far side of the crowd
  // comes together in a few rows of texts across the screen.
  Ref<SceneObject> camera_ = MakeObject(
      "{tag: MainCamera, position: [0, 5.34, -10.27], rotation: [21, 0, 0], Camera: {fieldOfView: 52, cullingMask: "
      "Default}}");
  Ref<SceneObject> screen_ = MakeScreen(kScreen);
  std::vector<Ref<HUDText>> emitters_;
};

/// Frames that take no time, so that every frame lays out the same texts from the same places.
void FloatingTexts(benchmark::State& state) {
  const Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) World::Step(0.0f);
  state.counters["overlaps"] = crowd.CountOverlaps();
}
BENCHMARK(FloatingTexts)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

/// The layout of the same crowd alone: the pass that parts the characters' stacked texts and keeps them below the
/// ceilings, timed by the wall clock from texts that their emitters have just stacked again.
void FloatingTextsLayout(benchmark::State& state) {
  const Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.Restack();
    const auto start = std::chrono::steady_clock::now();
    HUDText::SeparateCharacters();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["overlaps"] = crowd.CountOverlaps();
}
BENCHMARK(FloatingTextsLayout)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A frame in which every character of the crowd gets a new number, timed by the wall clock from the first to the last,
/// each taking a label from its emitter's pool and coming out in front of all that lies beside it.
void FloatingTextsNewNumbers(benchmark::State& state) {
  const Crowd crowd(static_cast<int>(state.range(0)));
  Crowd::Expire();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    crowd.HitAll();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Crowd::Expire();
  }
}
BENCHMARK(FloatingTextsNewNumbers)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillmoor
