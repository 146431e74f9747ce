/*
 * Checks which colliders a trigger reports, and when. A fixture places a trigger with a recorder
 * on it, the test moves, enables, relayers or destroys colliders, and Events steps the world and
 * returns the reports as one string, such as "+A-B" for A entering and B leaving. Since reports
 * come out of a step, a change shows only after the next call of Events.
 */
#include "engine/core/types/describe.hpp"
#include "engine/io/yaml.hpp"
#include "engine/physics/physics.hpp"
#include "support/scenery.hpp"
#include "support/world_test.hpp"

namespace engine {

class TriggerRecorder : public Component {
 public:
  // The entry is written before the handler runs, so it is kept even if the handler destroys the
  // other collider.
  void TriggerEntered(Collider& other) override {
    events += "+" + other.GetName();
    if (onEnter) onEnter(other);
  }
  // Stays are counted apart from the string, as they recur from step to step.
  void TriggerStayed(Collider&) override { ++stays; }
  void TriggerExited(Collider& other) override { events += "-" + other.GetName(); }

  std::string events;
  int stays = 0;
  std::function<void(Collider&)> onEnter;
};

ENGINE_TYPE(TriggerRecorder, Component) {}

namespace {

class TriggerTest : public WorldTest {
 protected:
  template <class Shape = SphereCollider>
  Ref<Shape> MakeTrigger() {
    const auto trigger = Make<Shape>("T");
    trigger->SetTrigger(true);
    // Half the height of a walker that stands at y = 0, so the trigger sits at its middle.
    trigger->GetTransform().SetPosition({0, 1, 0});
    recorder = trigger->GetObject().template AddComponent<TriggerRecorder>();
    return trigger;
  }

  /// What the newest trigger hears in the next three steps.
  std::string Events() {
    // Three steps instead of one, so that a report wrongly repeated would show in the string. The
    // exchange empties it for the next call.
    Step(3);
    return std::exchange(recorder->events, {});
  }

  Ref<TriggerRecorder> recorder;
};

TEST_F(TriggerTest, BothSidesHearOfEnteringStayingAndLeaving) {
  MakeTrigger<BoxCollider>();
  // The walker's front is at -1.05 + 0.5 = -0.55, just short of the trigger's face at -0.5. The
  // move of 0.1 takes it 0.05 inside, and the move of 2 carries it out on the far side.
  const auto walker = MakeWalker({0, 0, -1.05f}, "A");
  const auto walkerRecorder = walker->GetObject().AddComponent<TriggerRecorder>();
  EXPECT_EQ(Events(), "");
  walker->Move({0, 0, 0.1f});
  EXPECT_EQ(Events(), "+A");
  walker->Move({0, 0, 2});
  EXPECT_EQ(Events(), "-A");
  // Of the three steps spent inside, the first reports the entry and the other two a stay.
  EXPECT_EQ(recorder->stays, 2);
  EXPECT_EQ(walkerRecorder->events, "+T-T");
}

TEST_F(TriggerTest, ReportsBodiesOnceWhenItAppearsGrowsOrIsEnabledAgain) {
  MakeWalker({0.6f, 0, 0}, "A");
  MakeWalker({3, 0, 0}, "B");
  MakeWalker({-0.6f, 0, 0}, "C");
  Step(3);
  const auto trigger = MakeTrigger();
  EXPECT_EQ(Events(), "+A+C");
  // B's near side is 3 - 0.5 = 2.5 away, within the new radius of 2.6. A and C are already inside
  // and must not be reported again.
  trigger->SetRadius(2.6f);
  EXPECT_EQ(Events(), "+B");

  // A pooled attack box can go off and on between two steps.
  trigger->GetObject().SetActive(false);
  trigger->GetObject().SetActive(true);
  EXPECT_EQ(Events(), "+A+B+C");
  EXPECT_EQ(CountAllocations([&] {
              trigger->SetEnabled(false);
              trigger->SetEnabled(true);
              Step();
            }),
            0u);
}

TEST_F(TriggerTest, MeetsSceneryAndOtherTriggersByTheirTrueShapes) {
  const auto trigger = MakeTrigger<BoxCollider>();
  trigger->GetTransform().SetEulerAngles({0, 45, 0});
  // Its bounds reach this box's corner at (0.5, 0.5); its side, 0.5 from the centre, does not.
  const auto scenery = MakeBox({1, 1, 1}, Vector3::one);
  const auto pot = Make<SphereCollider>("Pot");
  pot->SetTrigger(true);
  pot->GetTransform().SetPosition({1.1f, 1, 0});
  EXPECT_EQ(Events(), "+Pot");
  scenery->GetTransform().Translate({-0.2f, 0, -0.2f});
  EXPECT_EQ(Events(), "+Box");
}

TEST_F(TriggerTest, FollowsTheCollisionMatrixAndLayerChanges) {
  // The matrix refers to layers by name, so the names are set before it is loaded.
  Layers::SetName(8, "Attack");
  Layers::SetName(9, "Monster");
  Physics::LoadCollisionMatrix(ParseYaml("Monster: [Attack]", "settings.yaml"));
  MakeTrigger()->GetObject().SetLayer(8);
  const auto walker = MakeWalker({}, "A");
  EXPECT_EQ(Events(), "");
  walker->GetObject().SetLayer(9);
  EXPECT_EQ(Events(), "+A");
  walker->GetObject().SetLayer(8);
  EXPECT_EQ(Events(), "-A");
  EXPECT_THROW(Physics::LoadCollisionMatrix(ParseYaml("Monster: [Atack]", "settings.yaml")), DataError);
}

TEST_F(TriggerTest, HandlersMayDisableAndDestroyColliders) {
  const auto a = MakeWalker({}, "A"), b = MakeWalker({}, "B"), c = MakeWalker({}, "C");
  MakeWalker({}, "D");
  const auto trigger = MakeTrigger();
  // A's entry takes B and C away before their turn, so neither may be reported. D destroys itself
  // from its own entry and leaves no exit behind.
  recorder->onEnter = [&](Collider& other) {
    if (a == &other) {
      b->SetEnabled(false);
      DestroyImmediate(c->GetObject());
    } else {
      DestroyImmediate(other.GetObject());
    }
  };
  EXPECT_EQ(Events(), "+A+D");
  a->SetEnabled(false);
  EXPECT_EQ(Events(), "-A");

  // The trigger goes off at B's entry, so A, which overlaps it too, is not reported any more.
  recorder->onEnter = [&](Collider&) { trigger->GetObject().SetActive(false); };
  b->SetEnabled(true);
  a->SetEnabled(true);
  EXPECT_EQ(Events(), "+B");
}

}  // namespace
}  // namespace engine
