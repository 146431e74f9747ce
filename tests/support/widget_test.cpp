/*
 * Builds the camera, screens and atlas sources for widget tests, and finds the screen point at
 * which a finger hits an object. A screen joins a fixed base with the test's own YAML, and needs a
 * camera for its layer before `ScreenPositionOf` can place anything on it.
 */
#include "support/widget_test.hpp"

#include "engine/graphics/camera.hpp"
#include "engine/graphics/image.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_tools.hpp"

namespace engine {

Ref<SceneObject> MakeWidgetCamera() {
  return MakeObject(R"(
name: UICamera
layer: UI
Camera: {orthographic: true, orthographicSize: 1, nearClipPlane: -10, farClipPlane: 10, cullingMask: UI,
         clearMode: Color, backgroundColor: "#000000"}
EventCamera:
)");
}

Ref<SceneObject> MakeScreen(const std::string& yaml, Sources others) {
  others["ui/_screen_base.yaml"] = "{layer: UI, WidgetRoot: {}, Panel: {}}";
  others["ui/_screen_content.yaml"] = yaml;
  const Ref<SceneObject> screen = MakeObject("{layer: UI, from: [_screen_base, _screen_content]}", std::move(others));
  screen->SetName("Screen");
  return screen;
}

Sources TestAtlasSources() {
  return {{"ui/white.png", Image(8, 8, Color::white).EncodePng()},
          {"ui/frame.png", Image(16, 16, Color::red).EncodePng()},
          {"ui/Test.atlas.yaml", "sprites: {white: white.png, frame: {file: frame.png, border: 4}}"}};
}

Vector2 ScreenPositionOf(const SceneObject& object) {
  const Ref<Widget> widget = object.GetComponent<Widget>();
  // A widget's area need not be centred on its origin, so its middle is taken in local space and
  // then transformed. Without a widget the origin itself serves.
  const Vector3 middle = Vector3::FromXY(widget ? widget->GetLocalArea().Center() : Vector2::zero);
  const Ref<Camera> camera = WidgetTools::FindCameraForLayer(object.GetLayer());
  return camera->WorldToScreenPoint(object.GetTransform().TransformPoint(middle)).XY();
}

}  // namespace engine
