/*
 * Tests the two components that write the frame rate and the memory use into a label. Both change
 * their behaviour with the global switch Const::DebugPerformance, which the tests flip between
 * runs.
 */
#include "foundation/diagnostics/statistics_labels.hpp"

#include "engine/host/memory.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/settings/const.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

class StatisticsLabels : public WorldTest {
 protected:
  // Runs whole seconds at a fixed frame rate, then reads the label. Time carries over from one
  // call to the next.
  std::string ShownAfter(int fps, int seconds) {
    step = 1.0f / static_cast<float>(fps);
    Step(fps * seconds);
    return label->GetText();
  }

  Ref<Label> label = Make<Label>();
};

TEST_F(StatisticsLabels, FrameRateIsCappedAndRefreshedSeldomWhileMeasuring) {
  label->GetObject().AddComponent<CalcFPS>();
  // At 130 frames a second the display stops at 100.
  EXPECT_EQ(ShownAfter(130, 2), "100");

  Const::DebugPerformance = true;
  // While measuring, four seconds are too few for a refresh, so the old text remains; the next
  // eight bring one.
  EXPECT_EQ(ShownAfter(16, 4), "100");
  // The rate is rounded up, so the last bit of the clock decides between the two.
  EXPECT_THAT(ShownAfter(16, 8), testing::AnyOf("16", "17"));

  // This object has no label. Two frames give a single error, not one per frame.
  Make<CalcFPS>();
  Step(2);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("label is not set to show fps!"));
}

TEST_F(StatisticsLabels, MemoryIsShownExceptWhileMeasuring) {
  if (!Memory::IsMeasured()) GTEST_SKIP() << "This heap keeps no statistics";
  label->SetText("placeholder");
  const auto object = SceneObject::Create();
  // The object is switched off first so that the component has its label before it becomes active.
  object->SetActive(false);
  object->AddComponent<ShowMemory>()->label = label;
  object->SetActive(true);

  Const::DebugPerformance = true;
  // The placeholder is gone as well: while measuring, the label is emptied, not just left alone.
  EXPECT_EQ(ShownAfter(10, 2), "");
  Const::DebugPerformance = false;
  EXPECT_THAT(ShownAfter(10, 2), testing::MatchesRegex("T: [0-9]+MB  U: [0-9]+MB"));
}

}  // namespace
}  // namespace quillmoor
