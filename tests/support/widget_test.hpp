#pragma once

#include <string>

#include "engine/host/input/input.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace engine {

/// An orthographic camera with an event camera, which sees the layer "UI".
Ref<SceneObject> MakeWidgetCamera();
/// An instance, named "Screen", of a template on the layer "UI" with a root, a panel and what `yaml` adds.
Ref<SceneObject> MakeScreen(const std::string& yaml = "{}", Sources others = {});
/// Sources for an atlas "Test" with the sprites "white" (8 by 8) and "frame" (16 by 16, red, with a border of 4).
Sources TestAtlasSources();

/// Where the middle of the object's widget, or else the object, is on the screen.
Vector2 ScreenPositionOf(const SceneObject& object);

/// Adds fingers to a fixture. They enter through `Input`, like real ones, and each call steps the frames it needs.
/// Positions are screen pixels from the bottom left; on the default screen the middle is (640, 360).
template <class Fixture>
class WithTouches : public Fixture {
 protected:
  using Fixture::Fixture;

  void Press(Vector2 position, int finger = 0) { Send(finger, TouchPhase::Began, position); }
  void Press(Ref<SceneObject> object, int finger = 0) { Press(ScreenPositionOf(*object), finger); }

  /// Evenly, over that many frames.
  void MoveBy(Vector2 offset, int frames = 5, int finger = 0) {
    const Vector2 start = positions_[finger];
    for (int i = 1; i <= frames; ++i) {
      Send(finger, TouchPhase::Moved, start + offset * (static_cast<float>(i) / static_cast<float>(frames)));
    }
  }

  void Release(int finger = 0) { Send(finger, TouchPhase::Ended, positions_[finger]); }

  void Tap(Vector2 position, int finger = 0) {
    Press(position, finger);
    Release(finger);
  }
  void Tap(Ref<SceneObject> object, int finger = 0) { Tap(ScreenPositionOf(*object), finger); }

  void Drag(Ref<SceneObject> object, Vector2 offset, int frames = 5, int finger = 0) {
    Press(object, finger);
    MoveBy(offset, frames, finger);
    Release(finger);
  }

  void Type(std::string text) {
    Input::SendText(std::move(text));
    this->Step();
  }

  void Strike(KeyCode key) {
    Input::SendKey(key, true);
    Input::SendKey(key, false);
    this->Step(2);
  }

 private:
  void Send(int finger, TouchPhase phase, Vector2 position) {
    positions_[finger] = position;
    Input::SendTouch(finger, phase, position);
    this->Step();
  }

  std::map<int, Vector2> positions_;
};

/// A headless world with a UI camera and fingers.
class WidgetTest : public WithTouches<WorldTest> {
 protected:
  /// Makes the screen, keeps it in `screen`, and steps a frame so that it is laid out.
  void Show(const std::string& yaml, Sources others = TestAtlasSources()) {
    screen = MakeScreen(yaml, std::move(others));
    Step();
  }

  /// The object at a path below `screen`, and its component. Both throw when there is none.
  Ref<SceneObject> At(std::string_view path) const { return screen->GetTransform().Find(path)->GetObject(); }
  template <class T>
  T& At(std::string_view path) const {
    return *At(path)->GetComponent<T>();
  }

  Ref<SceneObject> camera = MakeWidgetCamera();
  Ref<SceneObject> screen;
};

}  // namespace engine
