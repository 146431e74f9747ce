/*
 * Finds taps on objects of the world by polling one touch and casting a ray from a camera through
 * it. UIClickableCollider remembers a press, and a release counts only after one; it accepts its
 * collider anywhere along the ray but gives way to widgets. ClickModel keeps no such state: it
 * announces press and click by separate hit tests, looks only at the single hit that Raycast
 * returns, and tints its material in between.
 */
#include "ui/input/world_taps.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/host/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {
namespace {

/// The first finger, or else the mouse while its left button is down or has just come up.
std::optional<Touch> FirstTouch() {
  if (!Input::Touches().empty()) return Input::Touches().front();
  // The frame of the release has to pass as well, since the button is no longer down then and its
  // end would go unseen.
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return std::nullopt;

  Touch mouse{.phase = TouchPhase::Stationary, .position = Input::MousePosition(), .deltaPosition = {}};
  if (Input::GetMouseButtonDown(0)) mouse.phase = TouchPhase::Began;
  // Tested last, so a button that goes down and up within one frame reads as ended.
  if (Input::GetMouseButtonUp(0)) mouse.phase = TouchPhase::Ended;
  return mouse;
}

/// The areas that cover much of the screen let taps through to the world.
bool IsWidgetInTheWay() {
  constexpr std::string_view exceptions[] = {GameConsts::UI::GUI, GameConsts::UI::JoystickArea,
                                             GameConsts::UI::RotationArea};
  const Ref<SceneObject> hovered = WidgetInput::HoveredObject();
  return hovered && std::ranges::count(exceptions, hovered->GetName()) == 0;
}

Ref<Material> MaterialOf(const Component& component) {
  const Ref<Renderer> renderer = component.GetComponent<Renderer>();
  return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

ENGINE_TYPE(UIClickableCollider, Component) { type.Field("collider", &UIClickableCollider::collider); }

ENGINE_TYPE(ClickModel, Component) {
  type.Message(WidgetEvent::click, &ClickModel::OnClick).Message(WidgetEvent::dragStart, &ClickModel::OnDragStart);
}

void UIClickableCollider::FirstTick() {
  // A collider that is already assigned takes precedence over the object's own.
  if (!collider) collider = GetComponent<Collider>();
}

void UIClickableCollider::Tick() {
  const std::optional<Touch> touch = FirstTouch();
  if (!touch) {
    // Also forgets a press whose end was never seen, so it cannot pair with a later release.
    state_ = State::Idle;
  } else if (state_ == State::Idle) {
    // Only the beginning of a touch counts; a finger that lands elsewhere and slides onto the
    // collider does not press it.
    if (touch->phase == TouchPhase::Began && IsHit(touch->position)) state_ = State::Pressed;
  } else if (touch->phase == TouchPhase::Ended) {
    // Reset before the second hit test, so a release beside the collider cancels the press.
    state_ = State::Idle;
    if (!IsHit(touch->position)) return;
    onClick();
    Messenger::Broadcast(MessengerEvents::ON_3D_COLLIDER_CLICKED, GetName());
  }
}

bool UIClickableCollider::IsHit(Vector2 screenPosition) const {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  if (!collider || !camera || IsWidgetInTheWay()) return false;
  // Other colliders in front of this one do not matter.
  return std::ranges::any_of(Physics::RaycastAll(camera->ScreenPointToRay(screenPosition)),
                             [this](const RayHit& hit) { return hit.collider == collider; });
}

void ClickModel::Created() {
  // Remembered so that the end of a touch can undo the yellow tint.
  if (const Ref<Material> material = MaterialOf(*this)) origColor_ = material->GetMainColor();
}

void ClickModel::Tick() {
  if (WidgetInput::IsDragging()) return Log::Info("----ClickModel update");
  const std::optional<Touch> touch = FirstTouch();
  if (!touch) return;

  const Ref<SceneObject> object = GetObject();
  if (touch->phase == TouchPhase::Began && IsHit(touch->position)) {
    Messenger::Broadcast(MessengerEvents::ON_3DOBJECT_PRESSED, object);
    Tint(Color::yellow);
  } else if (touch->phase == TouchPhase::Ended) {
    // Comes before the hit test, so the colour does not depend on where the finger is lifted.
    Tint(origColor_);
    if (IsHit(touch->position)) Messenger::Broadcast(MessengerEvents::ON_3DOBJECT_CLICKED, object);
  }
}

bool ClickModel::IsHit(Vector2 screenPosition) const {
  const Ref<Camera> camera = Camera::Main();
  const auto hit = camera ? Physics::Raycast(camera->ScreenPointToRay(screenPosition)) : std::nullopt;
  // Objects are compared, not colliders, so a hit on another collider of the same object counts
  // too.
  return hit && &hit->collider->GetObject() == &GetObject();
}

void ClickModel::Tint(Color color) const {
  if (const Ref<Material> material = MaterialOf(*this)) material->SetMainColor(color);
}

void ClickModel::OnClick() { Log::Info("----------- ClickModel"); }

// Tick does not read this flag, so its broadcasts do not depend on it.
void ClickModel::OnDragStart() { WidgetInput::CurrentTouch().canClick = false; }

}  // namespace quillmoor
