/*
 * Chooses between the battle, normal and idle framing on a timer, and turns the camera while the
 * hero runs. Update drives both timers: one spaces out the searches for opponents, the other
 * delays the flip of the lone-opponent flag. The rotation helpers are called from the hero's
 * movement; the one that looks for opponents also starts or cancels that flip, which Update later
 * completes.
 */
#include "characters/player/camera_assist.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

const GameGlobalSettings::CameraStateOptions& Options() {
  return GameGlobalSettings::Instance->cameraOptions.cameraStateOptions;
}

float SquareDistanceToClosestOpponent(Player& hero) {
  ScratchList<Ref<FightableCharacter>> opponents;
  FactionManager::GetOpponents(hero, opponents, true);
  const Vector3 position = hero.GetTransform().GetPosition();
  // Stays infinite when there are no opponents, which DetectCameraMode then treats as far away.
  float closest = Math::kInfinity;
  for (const Ref<FightableCharacter>& opponent : opponents) {
    closest = std::min(closest, (opponent->GetTransform().GetPosition() - position).SqrMagnitude());
  }
  return closest;
}

}  // namespace

void CameraAssist::Update() {
  // The timer starts at zero, so the first Update detects at once.
  nextCameraModeDetectRemainTime_ -= Time::Delta();
  if (nextCameraModeDetectRemainTime_ <= 0.0f) {
    nextCameraModeDetectRemainTime_ = Options().detectInterval;
    DetectCameraMode();
  }

  if (!isPendingAssRotByOppo_) return;
  pendingAssRotRemainTime_ -= Time::Delta();
  if (pendingAssRotRemainTime_ < 0.0f) {
    isAssRotByOpponent_ = !isAssRotByOpponent_;
    isPendingAssRotByOppo_ = false;
  }
}

void CameraAssist::MarkAction() {
  hasAnyCameraRelatedAction_ = true;
  lastCameraNormalModeTime_ = Time::Now();
}

/// Between the two distances the framing stays as it is, so that it does not flicker.
void CameraAssist::DetectCameraMode() {
  const float closest = SquareDistanceToClosestOpponent(hero_);
  // Squares are compared with squares. With distances of 8 and 12, an opponent at 10 gives 100,
  // which lies between 64 and 144 and changes nothing.
  if (closest <= Options().distanceBattleIn * Options().distanceBattleIn) {
    GameMainCamera::Instance().SwitchState(CameraState::Battle);
  } else if (closest >= Options().distanceBattleOut * Options().distanceBattleOut) {
    RelaxCamera();
  }
}

// Leaves battle for normal, and normal for idle once it has lasted `delayTimeToIdle`. In any other
// state the clock is kept fresh, so the wait starts only when normal framing is back.
void CameraAssist::RelaxCamera() {
  GameMainCamera& camera = GameMainCamera::Instance();
  if (camera.IsInState(CameraState::Battle, false)) {
    camera.SwitchState(CameraState::Normal);
    lastCameraNormalModeTime_ = Time::Now();
  } else if (camera.IsInState(CameraState::Idle, false)) {
    if (hasAnyCameraRelatedAction_) camera.SwitchState(CameraState::Normal);
  } else if (!camera.IsInState(CameraState::Normal, true)) {
    lastCameraNormalModeTime_ = Time::Now();
  } else if (Options().delayTimeToIdle <= Time::Now() - lastCameraNormalModeTime_) {
    camera.SwitchState(CameraState::Idle);
    // Forgets the action that came before idling; otherwise the next detection would end the idle
    // framing at once.
    hasAnyCameraRelatedAction_ = false;
  }
}

void CameraAssist::AssistRotateOnRun(Vector3 lastPos, Vector3 deltaMove) const {
  const Vector2 axis = InputManager::Instance().moveAxis;
  const float wanted = deltaMove.Magnitude();
  if (axis.x == 0.0f || wanted == 0.0f) return;
  const float covered = Distance(hero_.GetTransform().GetPosition(), lastPos);
  // Only the direction of the stick counts, not how far it is pushed. An axis of (0.3, 0.4)
  // normalizes to x = 0.6, and a hero who covered 0.1 of a wanted 0.2 turns the camera by 0.6 *
  // 0.5 = 0.3.
  GameMainCamera::Instance().DoRunRot(axis.Normalized().x * (covered / wanted));
}

bool CameraAssist::AssistRotateOnRunWithOppo(bool isDodging) {
  Ref<FightableCharacter> target = hero_.GetLockingTarget();
  if (!target) {
    const auto mode = static_cast<LockAtTargetType>(RoomStatic::status().lookAtTargetOnRunning);
    if (mode == LockAtTargetType::IgnoreTarget) return false;
    const auto [opponent, count] =
        FactionManager::SearchOpponents(hero_, nullptr, Math::kInfinity, CharacterFindMode::Closest, false);
    // Checked before the result of the search is tested, so that a count of zero also reaches the
    // flag.
    const bool allowed = mode != LockAtTargetType::OneOpponent || CheckAssRotByOpponent(count);
    if (!opponent || !allowed) return false;
    target = opponent;
  }
  return GameMainCamera::Instance().DoRunRotOppo(hero_.GetTransform(), target->GetTransform(), isDodging);
}

// Returns the settled flag, not the present count. If the flag is false and the count drops from 2
// to 1, a flip starts to wait; if the count is 2 again before the time is up, the flip is dropped.
bool CameraAssist::CheckAssRotByOpponent(int totalCount) {
  if ((totalCount == 1) == isAssRotByOpponent_) {
    isPendingAssRotByOppo_ = false;
  } else if (!isPendingAssRotByOppo_) {
    isPendingAssRotByOppo_ = true;
    pendingAssRotRemainTime_ = GameGlobalSettings::Instance->playerOptions.respondTimeOfAssRotByOpponent;
  }
  return isAssRotByOpponent_;
}

}  // namespace quillmoor
