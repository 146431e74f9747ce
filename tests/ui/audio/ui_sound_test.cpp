/*
 * Checks which widget events and direct PlayUISound calls start a sound, and how loud it is.
 * MakeWidget gives a UIPlaySound the hum clip and a trigger; a test then sends a widget event or
 * toggles the widget, and Started reports what began. Counting also steps 0.2 s and stops the
 * instances, so one count neither includes the sounds of the last nor leaves hum refused for the
 * next.
 */
#include "ui/audio/ui_sound.hpp"

#include "engine/core/value.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "ui/audio/audio_test.hpp"
#include "ui/audio/ui_play_sound.hpp"

namespace quillmoor {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using Trigger = UIPlaySound::Trigger;

class UISoundTest : public AudioTest {
 protected:
  // The UI sound that an earlier test played last would keep its clip from playing for a moment of game time.
  UISoundTest() { StepSeconds(0.1f); }

  Ref<UIPlaySound> MakeWidget(Trigger trigger) {
    const auto widget = Make<UIPlaySound>();
    widget->audioClip = hum;
    widget->trigger = trigger;
    return widget;
  }

  /// Waits out the repeat interval and counts the sounds that have started since the last call.
  std::size_t Started() {
    StepSeconds(0.2f);
    const std::size_t count = Flat().size();
    listener->audio()->StopAllInstance(true);
    return count;
  }
};

TEST_F(UISoundTest, AClipPlaysOnceInATenthOfASecondAtTheUIVolume) {
  manager->globalSoundVolume = 0.1f;
  manager->ForceUISoundVolume(0.5f);
  // The volume is the argument times the UI volume, 0.5 * 0.5 = 0.25. The global volume of 0.1
  // takes no part, or this would be 0.025.
  EXPECT_EQ(PlayUISound(hum, 0.5f), listener->audio());
  EXPECT_EQ(Flat()[0]->volume(), 0.25f);

  // 0.08 s falls inside the tenth of a second, and 0.04 s more makes 0.12 s, which is past it.
  StepSeconds(0.08f);
  EXPECT_FALSE(PlayUISound(hum));
  StepSeconds(0.04f);
  EXPECT_TRUE(PlayUISound(hum));
  EXPECT_FALSE(PlayUISound(click, 0.02f));
}

TEST_F(UISoundTest, WithoutAListenerOneIsPutOnACamera) {
  DestroyImmediate(listener->GetObject());
  EXPECT_FALSE(PlayUISound(click));

  const auto camera = Make<Camera>();
  EXPECT_TRUE(PlayUISound(hum));
  EXPECT_TRUE(camera->GetComponent<FmodAudioListener>());
}

TEST_F(UISoundTest, EachTriggerAnswersItsOwnEvent) {
  struct Case {
    Trigger trigger;
    std::string_view event;
    std::vector<std::pair<bool, std::size_t>> steps;  ///< The event's argument, and the sounds that it starts.
  };
  // The steps of a case run on one widget, so their order matters: OnMouseOver sounds on the
  // change to true, stays silent on a second true, and needs the false before the fourth step can
  // sound again.
  const std::vector<Case> cases = {
      {Trigger::OnMouseOver, WidgetEvent::hover, {{true, 1}, {true, 0}, {false, 0}, {true, 1}}},
      {Trigger::OnMouseOut, WidgetEvent::hover, {{true, 0}, {false, 1}}},
      {Trigger::OnMouseOut, WidgetEvent::select, {{true, 0}, {false, 1}}},
      {Trigger::OnPress, WidgetEvent::press, {{true, 1}, {true, 0}, {false, 0}, {true, 1}}},
      {Trigger::OnRelease, WidgetEvent::press, {{true, 0}, {false, 1}}},
      {Trigger::Custom, WidgetEvent::press, {{true, 0}, {false, 0}}},
  };
  for (const Case& c : cases) {
    const auto widget = MakeWidget(c.trigger);
    for (const auto& [argument, sounds] : c.steps) {
      widget->GetObject().SendMessage(c.event, argument);
      EXPECT_EQ(Started(), sounds) << EnumName(c.trigger) << ' ' << argument;
    }
  }
}

TEST_F(UISoundTest, AClickSoundsAFrameLaterUnlessTheButtonIsOff) {
  const auto widget = MakeWidget(Trigger::OnClick);
  widget->GetObject().SendMessage(WidgetEvent::click);
  EXPECT_THAT(Flat(), IsEmpty());
  Step();
  EXPECT_THAT(Flat(), SizeIs(1));
  widget->Stop();

  widget->GetObject().AddComponent<Button>()->SetInteractable(false);
  // Without this wait the repeat interval could silence the click, and the test would pass even if
  // the button were on.
  StepSeconds(0.2f);
  widget->GetObject().SendMessage(WidgetEvent::click);
  EXPECT_EQ(Started(), 0u);
}

TEST_F(UISoundTest, AWidgetSoundsEachTimeItAppearsAndEvenAfterItIsGone) {
  const auto opening = MakeWidget(Trigger::WhenEnabled);
  EXPECT_EQ(Started(), 1u);
  EXPECT_EQ(Started(), 0u);
  opening->SetEnabled(false);
  opening->SetEnabled(true);
  EXPECT_EQ(Started(), 1u);

  // The sound must outlive the object that started it, because Started counts after the widget is
  // destroyed.
  DestroyImmediate(MakeWidget(Trigger::WhenDisabled)->GetObject());
  EXPECT_EQ(Started(), 1u);
}

TEST_F(UISoundTest, TheSimpleClickSoundNeedsAButtonOrToggle) {
  const auto object = MakeObject("{UIPlaySoundEx: {audioClip: hum}}");
  object->SendMessage(WidgetEvent::click);
  EXPECT_EQ(Started(), 0u);
  object->AddComponent<Button>();
  object->SendMessage(WidgetEvent::click);
  EXPECT_EQ(Started(), 1u);
}

}  // namespace
}  // namespace quillmoor
