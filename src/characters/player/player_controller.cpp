/*
 * Turns drags on the joystick into InputManager's move key, moveAxis and MoveDir, and drags on the
 * rotator into camera rotation. Creation hooks the handlers up to the two controls, the widget
 * selection and the joystick setting, and destruction takes back the last two. The input handlers
 * check locked_ first, so one flag silences both controls. On iOS a repeated check keeps a flag
 * for connected game pads, and the per-frame tick reads buttons only while it is set.
 */
#include "characters/player/player_controller.hpp"

#include <array>

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/platform.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/controls/battle_buttons.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/input/ui_joystick.hpp"
#include "ui/input/ui_rotator.hpp"

namespace quillmoor {
namespace {

namespace UI = GameConsts::UI;

/// Touching these leaves the controls held.
constexpr std::array<std::string_view, 7> kExceptions = {
    UI::GUI,           UI::ReleaseMask,        UI::JoystickArea,   UI::RotationArea,
    UI::FirstMoveArea, UI::AttackJoystickArea, UI::TutorialTrigger};

constexpr float kGamepadCheckInterval = 1.0f;

/// Up on the joystick is away from the camera.
Vector3 ToWorldDirection(Vector2 axis) {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  // Without a camera the axis maps straight onto world x and z.
  if (!camera) return Vector3(axis.x, 0.0f, axis.y).Normalized();
  const Transform& view = camera->GetTransform();
  using CommonExtern::ClearYAndNormalize;
  // Height is cleared from both view vectors so that a camera looking down does not steer the hero
  // into the ground. With the camera facing world +z, an axis of (1, 1) gives about (0.71, 0,
  // 0.71).
  return (ClearYAndNormalize(view.Forward()) * axis.y + ClearYAndNormalize(view.Right()) * axis.x).Normalized();
}

}  // namespace

ENGINE_TYPE(PlayerController, Component) {}

void PlayerController::Created() {
  current = this;
  locked_ = false;

  joystick = GetComponentInChildren<UIJoystick>();
  if (joystick) {
    joystick->onMoveStart = {this, &PlayerController::OnMoveStart};
    joystick->onMove = {this, &PlayerController::OnMove};
    joystick->onMoveEnd = {this, &PlayerController::OnMoveEnd};
    // Applies the stored mode once now; later changes arrive through the listener added below.
    SetJoystickMode();
  }
  rotator = GetComponentInChildren<UIRotator>();
  if (rotator) rotator->onRotate = {this, &PlayerController::OnRotate};

  WidgetInput::SelectionChanged() += {this, &PlayerController::OnSelectUIObject};
  Messenger::AddListener(MessengerEvents::ON_APPLY_JOYSTICK_MODE, this, &PlayerController::SetJoystickMode);
  if (Platform::IsIOS()) CallRepeatedly(0.0f, kGamepadCheckInterval, {this, &PlayerController::CheckGamepads});
}

void PlayerController::Destroyed() {
  // A newer controller may already have taken this place, and it must keep it.
  if (current == this) current = nullptr;
  WidgetInput::SelectionChanged() -= {this, &PlayerController::OnSelectUIObject};
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_JOYSTICK_MODE, this, &PlayerController::SetJoystickMode);
}

void PlayerController::Lock(bool lock) {
  // OnMoveEnd returns early once locked_ is set, so this has to come before the assignment.
  if (lock) Stop();
  locked_ = lock;
}

void PlayerController::Stop() {
  if (joystick) joystick->Stop();
  if (rotator) rotator->Stop();
}

void PlayerController::SetJoystickMode() {
  if (joystick) joystick->SetMode(static_cast<UIJoystick::Mode>(GameSettings::joystickMode));
}

void PlayerController::OnMoveStart() {
  if (!locked_) InputManager::Instance().OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyDown);
}

void PlayerController::OnMove(Vector2 axis) {
  InputManager& input = InputManager::Instance();
  // Cleared before the early return, so a locked or centred stick leaves a zero axis. MoveDir is
  // not touched here; OnMoveEnd resets it.
  input.moveAxis = Vector2::zero;
  if (locked_ || axis == Vector2::zero) return;

  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  const bool confused = hero && hero->ContainsStatus(CharacterStatusMask::Confusing);
  input.moveAxis = axis;
  // Confusion reverses the walking direction only; moveAxis keeps what the finger did.
  input.MoveDir = confused ? -ToWorldDirection(axis) : ToWorldDirection(axis);
}

void PlayerController::OnMoveEnd() {
  if (locked_) return;
  InputManager::Instance().OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyUp);
  InputManager::Instance().MoveDir = Vector3::zero;
}

void PlayerController::OnRotate(Vector2 delta) {
  if (!locked_) GameMainCamera::Instance().DoManRot(delta);
}

void PlayerController::OnSelectUIObject(Ref<SceneObject> uiObj, bool state) {
  if (!state || !uiObj || CommonExtern::ContainsElement(kExceptions, uiObj->GetName())) return;
  // Battle buttons leave the controls held too, so a hero can attack while walking.
  if (!BattleButtons::IsBattleButton(uiObj->GetName())) Stop();
}

void PlayerController::CheckGamepads() {
  const bool connected = !Input::GamePadNames().empty();
  // The exchange stores the new state and returns the old one, so only a change is logged.
  if (std::exchange(gamepadConnected_, connected) == connected) return;
  Log::Info(connected ? "Gamepad Connected" : "Gamepad Disconnected");
}

/// Game pads steer nothing; their buttons are only logged.
void PlayerController::Tick() {
  if (!gamepadConnected_) return;
  for (int key = static_cast<int>(KeyCode::FirstPadButton); key <= static_cast<int>(KeyCode::LastPadButton); ++key) {
    const bool down = Input::GetKeyDown(static_cast<KeyCode>(key));
    // A known key keeps its stored value here, and the exchange below then replaces it. A key seen
    // for the first time counts as new, so it is logged once even while it is up.
    const auto [known, isNew] = keycodeStatus_.try_emplace(key, down);
    if (std::exchange(known->second, down) != down || isNew) {
      Log::Info("keycode changed : {0}  with value down:{1}", key, down);
    }
  }
}

}  // namespace quillmoor
