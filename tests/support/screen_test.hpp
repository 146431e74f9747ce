#pragma once

#include "support/near.hpp"
#include "support/resource_test.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {

/// `WidgetTest`'s screen and fingers in a world that also has scripts and resources.
class ScreenTest : public WithTouches<ResourceTest> {
 protected:
  /// Makes the screen, keeps it in `screen`, and steps a frame so that it is laid out.
  void Show(const std::string& yaml, Sources others = TestAtlasSources()) {
    screen = MakeScreen(yaml, std::move(others));
    Step();
  }

  /// The object at a path below `screen`, its component and its local position. They throw when there is none.
  Ref<SceneObject> At(std::string_view path) const { return screen->GetTransform().Find(path)->GetObject(); }
  template <class T>
  T& At(std::string_view path) const {
    return *At(path)->GetComponent<T>();
  }
  Vector3 PlaceOf(std::string_view path) const { return At(path)->GetTransform().GetLocalPosition(); }

  /// Switches the object off and on.
  void ShowAgain(std::string_view path) const {
    At(path)->SetActive(false);
    At(path)->SetActive(true);
  }

  /// At z = -10, seeing the layer "Default" with 90 degrees: on the plane z = 0, a world unit is 36 pixels.
  static Ref<SceneObject> MakeGameCamera() {
    return MakeObject("{tag: MainCamera, position: [0, 0, -10], Camera: {fieldOfView: 90, cullingMask: Default}}");
  }

  Ref<SceneObject> camera = MakeWidgetCamera();
  Ref<SceneObject> screen;
};

}  // namespace quillmoor
