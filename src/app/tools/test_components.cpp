/*
 * Defines components that are worked by hand, through debug buttons, mouse clicks and keys, and
 * registers their fields and messages. Two tables of member pointers tie captions or object names
 * to members, so that one loop serves all eight buildings. The camera component remembers the name
 * of the last object clicked and reads it on each tick to choose where to glide. Further
 * components copy post-process settings, switch an object on or off, swap spawned effects and set
 * the time scale.
 */
#include "app/tools/test_components.hpp"

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/host/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/input/widget_events.hpp"

namespace quillmoor {
namespace {

// Holds member pointers, not references, so that one constant table works for whichever TestFight
// applies it with `this->*`.
struct Building {
  const char* caption;
  Ref<SceneObject> TestFight::* object;
  bool TestFight::* isShown;
};

/// In the order of their buttons.
constexpr Building kBuildings[] = {
    {"据点", &TestFight::buil01, &TestFight::bbuil01},         {"金币房", &TestFight::buil02, &TestFight::bbuil02},
    {"任务牌", &TestFight::buil04, &TestFight::bbuil04},       {"训练房", &TestFight::buil05, &TestFight::bbuil05},
    {"钻石房", &TestFight::buil06, &TestFight::bbuil06},       {"道具合成", &TestFight::buil07, &TestFight::bbuil07},
    {"女神武器，盾", &TestFight::buil08, &TestFight::bbuil08}, {"大冒险", &TestFight::buil03, &TestFight::bbuil03},
};

// The keys are compared whole with the name of the clicked object, so renaming a building in the
// scene cuts it off from its viewpoint.
constexpr std::pair<std::string_view, Ref<Transform> TouchType::*> kViewpoints[] = {
    {"Home_Buildings01", &TouchType::Buil01}, {"Home_Buildings02", &TouchType::Buil02},
    {"Home_Buildings03", &TouchType::Buil03}, {"Home_Buildings04", &TouchType::Buil04},
    {"Home_Buildings05", &TouchType::Buil05}, {"Home_Buildings06", &TouchType::Buil06},
    {"Home_Buildings07", &TouchType::Buil07}, {"Home_Buildings08", &TouchType::Buil08},
};

// Set by a click that hits nothing. It differs from the empty string that `name_` starts with,
// which matches no case in Tick, so the camera stays put until the first click.
constexpr std::string_view kNothingTouched = "00";

}  // namespace

ENGINE_TYPE(TestFight, Component) {
  type.Field("buil01", &TestFight::buil01).Field("bbuil01", &TestFight::bbuil01);
  type.Field("buil02", &TestFight::buil02).Field("bbuil02", &TestFight::bbuil02);
  type.Field("buil03", &TestFight::buil03).Field("bbuil03", &TestFight::bbuil03);
  type.Field("buil04", &TestFight::buil04).Field("bbuil04", &TestFight::bbuil04);
  type.Field("buil05", &TestFight::buil05).Field("bbuil05", &TestFight::bbuil05);
  type.Field("buil06", &TestFight::buil06).Field("bbuil06", &TestFight::bbuil06);
  type.Field("buil07", &TestFight::buil07).Field("bbuil07", &TestFight::bbuil07);
  type.Field("buil08", &TestFight::buil08).Field("bbuil08", &TestFight::bbuil08);
}

// Flags and objects change separately: "bool" flips the flags alone, and a building's button or
// "all" carries them over to the objects. With every flag off, showing all the buildings takes
// "bool" and then "all".
void TestFight::DebugGui() {
  // Each call moves down by 40 first, so the first button is at 0, the eighth building at 280,
  // "all" at 320 and "bool" at 360. A button skipped on some pass would shift those below it.
  auto nextButton = [top = -40.0f](std::string_view caption) mutable {
    return engine::DebugGui::Button({1.0f, top += 40.0f, 80.0f, 40.0f}, caption);
  };
  const auto apply = [this](const Building& building) {
    if (const Ref<SceneObject> object = this->*building.object) object->SetActive(this->*building.isShown);
  };

  for (const Building& building : kBuildings) {
    if (nextButton(building.caption)) apply(building);
  }
  if (nextButton("all")) std::ranges::for_each(kBuildings, apply);
  if (nextButton("bool")) {
    // The first flag decides for all eight, so mixed flags are equal after one press.
    const bool isShown = !bbuil01;
    Log::Info("{0}", isShown);
    for (const Building& building : kBuildings) this->*building.isShown = isShown;
  }
}

ENGINE_TYPE(TouchType, Component) {
  type.Field("cam", &TouchType::cam).Field("camM", &TouchType::camM);
  type.Field("Buil01", &TouchType::Buil01).Field("Buil02", &TouchType::Buil02);
  type.Field("Buil03", &TouchType::Buil03).Field("Buil04", &TouchType::Buil04);
  type.Field("Buil05", &TouchType::Buil05).Field("Buil06", &TouchType::Buil06);
  type.Field("Buil07", &TouchType::Buil07).Field("Buil08", &TouchType::Buil08);
  type.Field("speed", &TouchType::speed).Field("speedh", &TouchType::speedh);
}

// The click is handled before the move, so a new target is followed in the same frame. The name
// stays after arrival, and the damping then holds the camera in place.
void TouchType::Tick() {
  if (!cam) return;
  if (Input::GetKeyDown(KeyCode::G)) ResetRotation();
  if (Input::GetMouseButtonDown(0)) Pick();

  if (name_ == kNothingTouched) return Camerayd(camM, speedh);
  for (const auto& [building, viewpoint] : kViewpoints) {
    if (name_ == building) Camerayd(this->*viewpoint, speed);
  }
}

// One call covers a single frame's share of the way, so it has to be repeated. `speedx` is a
// smooth time: a smaller value arrives sooner.
void TouchType::Camerayd(Ref<Transform> x, float speedx) {
  if (!x) return;
  const Vector3 from = cam->GetTransform().GetPosition(), to = x->GetPosition();
  // SmoothDamp updates the velocity it is given, and `velocity_` carries that to the next frame.
  // It is not reset when the target changes, so the camera bends into its new path.
  const auto damp = [&](float Vector3::* axis) {
    return Math::SmoothDamp(from.*axis, to.*axis, velocity_.*axis, speedx, Time::Delta());
  };
  // The angle is the same for every target; only the position of `x` is used.
  cam->GetTransform().SetPose({damp(&Vector3::x), damp(&Vector3::y), damp(&Vector3::z)},
                              Quaternion::Euler(33.621f, 62.396f, 0.0f));
}

void TouchType::ResetRotation() const {
  if (cam && camM) cam->GetTransform().SetRotation(camM->GetRotation());
}

// An object that is not one of the eight buildings makes the camera turn but not travel. For a
// building with a viewpoint, Camerayd replaces this turn with its fixed angle in the same tick.
void TouchType::Pick() {
  const auto hit = Physics::Raycast(cam->ScreenPointToRay(Input::MousePosition()));
  buil_ = hit ? &hit->collider->GetObject() : nullptr;
  name_ = buil_ ? std::string_view(buil_->GetName()) : kNothingTouched;
  if (buil_) cam->GetTransform().LookAt(buil_->GetTransform().GetPosition());
}

ENGINE_TYPE(EditValues, Component) { PostProcessUrp::Settings::Describe(type); }

void EditValues::Tick() {
  if (!PostProcessUrp::Instance) return;
  // The assignment copies just the Settings base of this component, and comes first so that Create
  // is called with this frame's values in place.
  PostProcessUrp::Instance->settings = *this;
  PostProcessUrp::Instance->Create();
}

ENGINE_TYPE(ActivitionHandler, Component) {
  type.Message("Activate", &ActivitionHandler::Activate).Message("Deactivate", &ActivitionHandler::Deactivate);
}

ENGINE_TYPE(FXPlay::Button, Component) {
  type.Field("effectPos", &FXPlay::Button::effectPos)
      .Field("effectsToPlay", &FXPlay::Button::effectsToPlay)
      .Message(WidgetEvent::click, &FXPlay::Button::OnClick);
}

// `spawned_` is shared by all buttons, so a click on one also clears what another has spawned.
// Effects that have gone by themselves are skipped.
void FXPlay::Button::OnClick() {
  for (const Ref<SceneObject>& effect : std::exchange(spawned_, {})) {
    if (effect) Destroy(*effect);
  }
  for (const Ref<SceneObject> source : effectsToPlay) {
    // The list starts out with one null entry, so a button that was never filled in spawns
    // nothing.
    if (!source) continue;
    const Ref<SceneObject> effect = spawned_.emplace_back(Instantiate(source, effectPos, Quaternion()));
    if (FX) effect->GetTransform().SetParent(&FX->GetTransform());
  }
}

ENGINE_TYPE(FXPlay::ButtonTime, Component) { type.Field("timex", &FXPlay::ButtonTime::timex); }

// The time scale is global, so it is put back to normal in case an earlier value is still in
// force.
void FXPlay::ButtonTime::FirstTick() { Time::SetScale(1.0f); }

void FXPlay::ButtonTime::Tick() {
  if (Input::GetKeyDown(KeyCode::Q)) {
    Time::SetScale(timex);
    Log::Info("Time:{0}", timex);
  }
  if (Input::GetKeyDown(KeyCode::E)) {
    Time::SetScale(1.0f);
    Log::Info("Time:1.0");
  }
}

ENGINE_TYPE(DebugScript::FreeController, Component) {}
ENGINE_TYPE(DebugScript::TransformGizmos, Component) {}
ENGINE_TYPE(DebugScript::TransformGizmosWithChildren, Component) {}
ENGINE_TYPE(TestEnum, Component) {}

}  // namespace quillmoor
