/*
 * Builds small screens from YAML text and drives their controls with touches, typed text, key
 * strokes or direct calls, then checks their values, looks and events. Show has to come first,
 * since At finds objects and components by their path within the screen it made. Handlers are
 * attached between the two, so that events raised by the input can be recorded and, in some tests,
 * interfere with the control that raised them.
 */
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/drag_drop_item.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/controls/text_input.hpp"
#include "engine/widgets/controls/toggle.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/text/label.hpp"
#include "support/near.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

using ControlTest = WidgetTest;

TEST_F(ControlTest, AButtonShowsItsStateAndIgnoresTapsWhileOff) {
  Show("/Ok: {Widget: {}, FlatCollider: {}, Button: {}}");
  Button& button = At<Button>("Ok");
  int clicks = 0;
  button.onClick += [&] { ++clicks; };

  Press(At("Ok"));
  EXPECT_EQ(At<Widget>("Ok").GetTint(), button.pressedTint);
  Release();
  EXPECT_EQ(At<Widget>("Ok").GetTint(), Color::white);

  button.SetInteractable(false);
  Tap(At("Ok"));
  EXPECT_EQ(At<Widget>("Ok").GetTint(), button.disabledTint);
  // The one click comes from the press and release above; the tap on the disabled button added
  // none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, OneToggleOfAGroupIsOn) {
  Show(R"(
/A: {FlatCollider: {}, Toggle: {group: 1, value: true, checkmark: Mark}, /Mark: {}}
/B: {position: [200, 0, 0], FlatCollider: {}, Toggle: {group: 1, checkmark: Mark}, /Mark: {}}
/Alone: {position: [400, 0, 0], FlatCollider: {}, Toggle: {value: true}}
)");
  std::string changes;
  for (const char* name : {"A", "B"}) At<Toggle>(name).onChange += [&changes, name] { changes += name; };

  Tap(At("B"));
  Tap(At("B"));
  Tap(At("Alone"));
  // The first tap on B switches A off and B on, and A reports first. The second changes nothing,
  // since a grouped toggle that is on can't be tapped off, while Alone, which has no group, can.
  EXPECT_EQ(changes, "AB");
  EXPECT_FALSE(At("A/Mark")->IsActiveSelf());
  EXPECT_TRUE(At("B/Mark")->IsActiveSelf());
  EXPECT_FALSE(At<Toggle>("Alone").GetValue());
}

TEST_F(ControlTest, ABarSqueezesOrFillsItsForeground) {
  Show(R"(
/Squeezed:
  Sprite: {atlas: Test, spriteName: frame, imageType: Sliced, width: 200}
  ProgressBar: {direction: RightToLeft, numberOfSteps: 5, thumb: Thumb}
  /Thumb: {}
/Filled: {Sprite: {atlas: Test, spriteName: white, imageType: Filled}, ProgressBar: {value: 0.3}}
)");
  // Five steps lie a quarter apart, so 0.3 settles on 0.25. Filled from the right, that covers x
  // from 0.75 to 1, and on a sprite 200 wide around its middle the edge with the thumb is at -100
  // + 0.75 * 200 = 50.
  At<ProgressBar>("Squeezed").SetValue(0.3f);
  EXPECT_EQ(At<Widget>("Squeezed").GetDrawRegion(), (Area{0.75f, 0, 1, 1}));
  EXPECT_TRUE(Near(At<Transform>("Squeezed/Thumb").GetLocalPosition(), {50, 0, 0}));

  EXPECT_EQ(At<Sprite>("Filled").GetFillAmount(), 0.3f);
  // NaN passes no ordinary range comparison, so it needs care of its own; the bar shows it as
  // empty.
  At<ProgressBar>("Filled").SetValue(NAN);
  EXPECT_EQ(At<Sprite>("Filled").GetFillAmount(), 0);
}

TEST_F(ControlTest, ATextInputEditsWholeCharactersUpToItsLimit) {
  Show(R"(
/Name:
  Widget: {width: 400}
  FlatCollider:
  TextInput: {placeholder: Name, characterLimit: 6}
  /Label: {Label: {width: 400}}
)");
  TextInput& input = At<TextInput>("Name");
  std::string submitted;
  input.onSubmit += [&] { submitted = input.GetValue(); };
  // Nothing is selected yet, so the text goes nowhere and the placeholder stays.
  Type("unheard");
  EXPECT_EQ(At<Label>("Name/Label").GetText(), "Name");

  Tap(At("Name"));
  // The line break is dropped, which leaves five characters. Left and Backspace remove 汉 as a
  // whole, two of xyz then fit under the limit of six, and Backspace at the start does nothing:
  // "[b]xy字".
  Type("[b]汉\n字");
  Strike(KeyCode::LeftArrow);
  Strike(KeyCode::Backspace);
  Type("xyz");
  Strike(KeyCode::Home);
  Strike(KeyCode::Backspace);
  Strike(KeyCode::Return);
  EXPECT_EQ(submitted, "[b]xy字");
  EXPECT_FALSE(input.IsEditing());
  EXPECT_GT(At<Label>("Name/Label").GetPrintedSize().x, 60);  // The brackets show.
}

TEST_F(ControlTest, OnlyTheSelectedInputEditsWhateverHandlersDo) {
  Show(R"(
/Name: {FlatCollider: {}, Label: {}, TextInput: {}}
/Pin: {position: [200, 0, 0], FlatCollider: {}, Label: {}, TextInput: {}}
/Note: {position: [400, 0, 0], FlatCollider: {}, Label: {}, TextInput: {}}
)");
  // Runs while Name is losing the selection to Note, so one selection starts in the middle of
  // another. The inner one has to win, and Note must not be left editing.
  EventListener::Get(*At("Name"))->onSelect = [&](Ref<SceneObject>, bool selected) {
    if (!selected) WidgetInput::Select(At("Pin"));
  };
  Tap(At("Name"));
  Tap(At("Note"));
  EXPECT_EQ(WidgetInput::SelectedObject(), At("Pin"));
  EXPECT_TRUE(At<TextInput>("Pin").IsEditing());
  EXPECT_FALSE(At<TextInput>("Note").IsEditing());

  // Being switched off in the middle of an edit must not leave the input stuck: a later tap has to
  // start a new one.
  At("Pin")->SetActive(false);
  At("Pin")->SetActive(true);
  Tap(At("Pin"));
  Type("42");
  EXPECT_EQ(At<TextInput>("Pin").GetValue(), "42");
}

TEST_F(ControlTest, ALongInputScrollsToItsCaret) {
  Show("/Pin: {FlatCollider: {}, Label: {width: 40}, TextInput: {}}");
  Tap(At("Pin"));
  Type("0123456");
  // The label has room for three of these digits. With the caret at the end the last three show,
  // and Home brings the first three back.
  EXPECT_EQ(At<Label>("Pin").GetText(), "456");
  Strike(KeyCode::Home);
  EXPECT_EQ(At<Label>("Pin").GetText(), "012");
}

TEST_F(ControlTest, ADraggedItemLeavesItsClippedPanelAndComesBack) {
  // Both ways of dragging must end alike: either the gem itself moves to the DragLayer, or a copy
  // does while the gem stays in its bag. The drop handler receives the gem in both cases.
  for (const bool clones : {false, true}) {
    Show(R"(
/Bag:
  Panel: {clipping: Soft}
  /Gem: {position: [10, 0, 0], Widget: {}, FlatCollider: {}, DragDropItem: {}}
  /Other: {}
/Slot: {position: [400, 0, 0], Widget: {}, FlatCollider: {}}
)");
    const Ref<SceneObject> gem = At("Bag/Gem");
    gem->GetComponent<DragDropItem>()->cloneOnDrag = clones;
    Ref<SceneObject> dropped;
    EventListener::Get(*At("Slot"))->onDrop = [&](Ref<SceneObject>, Ref<SceneObject> item) { dropped = item; };

    Press(gem);
    MoveBy({390, 0});
    const Ref<SceneObject> dragged = At(clones ? "DragLayer/Gem(Clone)" : "DragLayer/Gem");
    // The middle of the 1280-wide screen is 640; the gem's own 10 and the drag of 390 make 1040.
    EXPECT_NEAR(ScreenPositionOf(*dragged).x, 1040, 0.01f);
    EXPECT_FALSE(dragged->GetComponent<Widget>()->GetPanel()->IsClipping());
    Release();

    EXPECT_EQ(dropped, gem);
    // The gem is back in its old place before Other, not appended after it.
    EXPECT_EQ(At<Transform>("Bag").GetChild(0), &gem->GetTransform());
    EXPECT_TRUE(Near(gem->GetTransform().GetLocalPosition(), {10, 0, 0}));
    // Bag and Slot only: neither the DragLayer nor a copy may stay behind.
    EXPECT_EQ(screen->GetTransform().ChildCount(), 2);
    Tap(gem);
    EXPECT_EQ(WidgetInput::SelectedObject(), gem);
    DestroyImmediate(screen);
  }
}

TEST_F(ControlTest, ACopyDestroyedInMidDragLeavesNothingBehind) {
  Show("/Gem: {Widget: {}, FlatCollider: {}, DragDropItem: {cloneOnDrag: true}}");
  Press(At("Gem"));
  MoveBy({100, 0});
  // The copy goes while the touch still holds it, so the move and the release that follow meet an
  // item that no longer exists.
  Destroy(At("DragLayer/Gem(Clone)"));
  MoveBy({100, 0});
  Release();
  EXPECT_EQ(screen->GetTransform().ChildCount(), 1);
}

}  // namespace
}  // namespace engine
