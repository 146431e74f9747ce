/*
 * Checks the order in which a cutscene triggers, updates and ends its actions, and when it reports
 * that it has finished. Actions append short marks to one shared text, which the tests compare as
 * a whole, so a missing, doubled or misplaced call shows up.
 */
#include "engine/animation/cutscene.hpp"

#include "animation_test.hpp"
#include "engine/core/format.hpp"
#include "engine/core/types/describe.hpp"

namespace engine {

// The expected texts count from an empty string, so a test needs it empty when it begins.
static std::string story;

// Writes "a( " on trigger, "a0.125 " on update with the time since the action's own start, "a) "
// at a regular end and "a! " when cut short.
class StoryAction : public TimelineAction {
 public:
  void Trigger() override {
    story += GetName() + "( ";
    if (onTrigger) onTrigger();
  }
  void UpdateTime(float time, float) override { story += Format("{0}{1} ", GetName(), time); }
  void End() override { story += GetName() + ") "; }
  void Stop() override { story += GetName() + "! "; }

  std::function<void()> onTrigger;
};

ENGINE_TYPE(StoryAction, TimelineAction) {}

namespace {

class CutsceneTest : public AnimationTest {
 protected:
  CutsceneTest() {
    cutscene->finished += [] { story += "finished "; };
  }

  // b stands before a although it starts later, so the order of time cannot be confused with that
  // of the children. It has no duration and runs whole within one frame.
  Ref<Cutscene> cutscene = MakeObject(R"(
Cutscene:
/b: {StoryAction: {startTime: 0.25}}
/a: {StoryAction: {duration: 0.375}}
)")
                               ->GetComponent<Cutscene>();
};

TEST_F(CutsceneTest, RunsItsActionsInOrderOfTimeAndThenFinishes) {
  cutscene->Play();
  EXPECT_EQ(story, "");
  Step(5);
  EXPECT_EQ(story, "a( a0.125 a0.25 b( b0 b) a0.375 a) finished ");
  EXPECT_FALSE(cutscene->IsPlaying());
}

// Inactive children do not take part. The signal waits for a frame, so it does not reach a
// listener in the middle of Play.
TEST_F(CutsceneTest, AnEmptyOneStillFinishesOutsidePlay) {
  for (const auto& child : cutscene->GetTransform().GetChildren()) child->GetObject().SetActive(false);
  cutscene->Play();
  EXPECT_EQ(story, "");
  Step();
  EXPECT_EQ(story, "finished ");
}

TEST_F(CutsceneTest, StoppingFinishesAtOnceAndOnlyOnce) {
  cutscene->Play();
  Step();
  cutscene->Stop();
  EXPECT_EQ(story, "a( a0.125 a! finished ");
  cutscene->Stop();
  cutscene->Play();
  // The destruction reports the end once more, but no "a!" since no frame has triggered a yet.
  DestroyImmediate(cutscene->GetObject());
  EXPECT_EQ(story, "a( a0.125 a! finished finished ");
}

TEST_F(CutsceneTest, AnActionMayRestartItsCutscene) {
  // This finds b, the first child. Its trigger comes while a is running, so both are stopped, and
  // neither b's update nor its end follows.
  cutscene->GetComponentInChildren<StoryAction>()->onTrigger = [&] {
    cutscene->Stop();
    cutscene->Play();
  };
  cutscene->Play();
  Step(3);
  EXPECT_EQ(story, "a( a0.125 a0.25 b( a! b! finished a( a0.125 ");
}

TEST_F(AnimationTest, StockActionsPlayAClipAndShowAnObject) {
  const Ref<SceneObject> figure = MakeFigure(R"(
Cutscene: {duration: 0.5}
ClipPlayer: {clips: figure#swing}
PlayClipAction: {player: ., clipName: swing, duration: 1}
ShowObjectAction: {target: Prop, startTime: 0.25, duration: 0.125}
/Prop: {active: false})");
  const Ref<SceneObject> prop = figure->GetTransform().Find("Prop")->GetObject();
  figure->GetComponent<Cutscene>()->Play();
  // Reaches 0.25 s, where the prop appears; it is hidden again an eighth of a second later.
  Step(2);
  EXPECT_TRUE(prop->IsActiveSelf());
  Step(6);
  EXPECT_FALSE(prop->IsActiveSelf());
  EXPECT_EQ(ArmOf(figure->GetTransform()), 3);  // Cut short in its fourth frame.
}

}  // namespace
}  // namespace engine
