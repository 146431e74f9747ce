/*
 * Makes touch handling available to scripts: listeners and colliders on objects, picking through a
 * camera, and the state of the current input. Component fields can be set from a script, whereas
 * the data of a touch can only be read. Global input state is offered as one table whose entries
 * call static functions, so a script needs no instance for it.
 */
#include "engine/graphics/camera.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/flat_collider.hpp"
#include "engine/widgets/input/widget_input.hpp"

namespace engine {

SCRIPT_ENUM(Picking);
SCRIPT_ENUM(ControlScheme);

SCRIPT_CLASS(EventListener) {
  // The names are what scripts use, so renaming one here breaks them even if the C++ member stays
  // the same.
  type.Function("Get", &EventListener::Get)
      .Field("onHover", &EventListener::onHover)
      .Field("onPress", &EventListener::onPress)
      .Field("onSelect", &EventListener::onSelect)
      .Field("onClick", &EventListener::onClick)
      .Field("onDoubleClick", &EventListener::onDoubleClick)
      .Field("onDragStart", &EventListener::onDragStart)
      .Field("onDrag", &EventListener::onDrag)
      .Field("onDragEnd", &EventListener::onDragEnd)
      .Field("onDragOver", &EventListener::onDragOver)
      .Field("onDragOut", &EventListener::onDragOut)
      .Field("onDrop", &EventListener::onDrop)
      .Field("onScroll", &EventListener::onScroll)
      .Field("onTooltip", &EventListener::onTooltip)
      .Field("onKey", &EventListener::onKey)
      .Field("onSubmit", &EventListener::onSubmit)
      .Field("onDisable", &EventListener::onDisable);
}

SCRIPT_CLASS(FlatCollider) { type.DescribedFields(); }

SCRIPT_CLASS(EventCamera) {
  type.Field("picking", &EventCamera::picking)
      .Field("eventReceiverMask", &EventCamera::eventReceiverMask)
      .Property("camera", &EventCamera::GetCamera)
      .Function("ForLayer", &EventCamera::ForLayer)
      .Function("Pick", [](const EventCamera& camera, Vector2 screenPosition) {
        const auto hit = camera.Pick(screenPosition);
        // A script gets just the object, or null for a miss; the point of the hit is dropped.
        return hit ? hit->object : nullptr;
      });
}

SCRIPT_CLASS(WidgetTouch) {
  // Read-only, since these record what the input has seen. The one change offered to scripts is
  // `CancelClick` below.
  type.ReadOnlyField("position", &WidgetTouch::position)
      .ReadOnlyField("lastPosition", &WidgetTouch::lastPosition)
      .ReadOnlyField("delta", &WidgetTouch::delta)
      .ReadOnlyField("totalDelta", &WidgetTouch::totalDelta)
      .ReadOnlyField("over", &WidgetTouch::over)
      .ReadOnlyField("pressed", &WidgetTouch::pressed)
      .ReadOnlyField("isDown", &WidgetTouch::isDown)
      .ReadOnlyField("isDragging", &WidgetTouch::isDragging);
}

SCRIPT_TABLE(WidgetInput) {
  // A lambda returning by `auto` copies, so `currentTouch` is a snapshot. `CancelClick` therefore
  // writes to the live touch itself. The getters of `onClick` and `onSelect` return copies as
  // well, and their setters replace the whole set of handlers: to add one, a script must assign
  // the extended event back.
  type.Property("currentTouch", [] { return WidgetInput::CurrentTouch(); })
      .Function("GetTouch", &WidgetInput::GetTouch)
      .Function("CancelClick", [] { WidgetInput::CurrentTouch().canClick = false; })
      .Property("currentCamera", &WidgetInput::CurrentCamera)
      .Property("scheme", &WidgetInput::CurrentScheme)
      .Property("hoveredObject", &WidgetInput::HoveredObject)
      .Property("selectedObject", &WidgetInput::SelectedObject, &WidgetInput::Select)
      .Property("lastHitPoint", [] { return WidgetInput::LastHit().point; })
      .Property("isDragging", &WidgetInput::IsDragging)
      .Function("IsPressed", &WidgetInput::IsPressed)
      .Property(
          "onClick", [] { return WidgetInput::Clicked(); },
          [](Event<Ref<SceneObject>> handlers) { WidgetInput::Clicked() = std::move(handlers); })
      .Property(
          "onSelect", [] { return WidgetInput::SelectionChanged(); },
          [](Event<Ref<SceneObject>, bool> handlers) { WidgetInput::SelectionChanged() = std::move(handlers); });
}

}  // namespace engine
