/*
 * Steers the hub's camera and places the models that stand in it. The camera takes its home pose
 * in FirstTick, InitHome binds the scroll bars, and from then on a changed bar value moves it over
 * the ground between the two edges. A visit or a return sets an end point and mStart_; LateTick
 * then eases the camera there frame by frame, and FinishMove calls the stored callback.
 * canMoveCamera_ holds the bars off from the start of a visit until a return has ended.
 */
#include "rooms/scenes/home.hpp"

#include "characters/entity/character.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/input/input.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/camera/game_main_camera.hpp"
#include "ui/follow/ui_follow_target.hpp"

namespace quillmoor {
namespace {

// Used when an npc has no LookPos: with the target at z 100 and a camera that looks along +z, the
// camera ends at z 60.
constexpr float kStandBackDistance = 40.0f;
constexpr float kSmoothTime = 0.2f;
// The easing slows down near its end, so a move counts as done at this distance and FinishMove
// covers the rest in one step.
constexpr float kArrivalDistance = 0.01f;

}  // namespace

ENGINE_TYPE(HomeTrap, Component) { type.Field("trapID", &HomeTrap::trapID); }

ENGINE_TYPE(HomeNpcCharacter, Component) { type.Field("npcID", &HomeNpcCharacter::npcID); }

void HomeNpcCharacter::Created() {
  lookPos_ = GetTransform().Find("LookPos");
  characterRoot_ = GetTransform().Find("CharacterRoot");
}

void HomeNpcCharacter::LoadCharacter(Ref<SceneObject> headCtrl, const std::string& prefabName,
                                     const std::string& stateName) {
  GetObject().SetActive(true);
  // Captures copies, strings included, because the load may finish after the caller's references
  // are gone.
  const auto place = [=, this](Ref<SceneObject> source) {
    if (source) {
      const Ref<SceneObject> model = Instantiate(source);
      CommonExtern::AttachToParent(model->GetTransform(), characterRoot_);
      character_ = model->GetComponent<Character>();
    } else {
      Log::Error("No prefab is found of name [{0}]", prefabName);
    }
    if (stateName.empty() || !character_) return;
    character_->SetInitialStateName(stateName, true);
    BindHeadInfo(headCtrl);
  };
  ResourceManager::Instance()->LoadCharacter(prefabName, ResourceManager::ObjectCallback(Guarded(this, place)));
}

void HomeNpcCharacter::UpdateCharacter(std::string_view stateName, Ref<SceneObject> headCtrl) {
  BindHeadInfo(headCtrl);
  ChangeNpcCharacterState(stateName);
}

void HomeNpcCharacter::BindHeadInfo(Ref<SceneObject> headCtrl) const {
  if (!headCtrl || !character_) return;
  auto follow = headCtrl->GetComponent<UIFollowTarget>();
  // A label that was bound before keeps its component, so a repeated call changes the target and
  // does not stack a second follower.
  if (!follow) follow = headCtrl->AddComponent<UIFollowTarget>();
  follow->target = character_->GetFloatingPivot(GameConsts::HUD_TEXT_PIVOT);
  follow->disableIfInvisible = false;
  follow->UpdateOnce(true);
}

void HomeNpcCharacter::ChangeNpcCharacterState(std::string_view stateName) const {
  if (!stateName.empty() && character_) character_->ChangeStateByName(stateName);
}

ENGINE_TYPE(Home, Component) {
  type.Field("edgeTopLeft", &Home::edgeTopLeft)
      .Field("edgeBottomRight", &Home::edgeBottomRight)
      .Field("mCamPos", &Home::mCamPos);
}

void Home::Created() {
  current = this;
  npcCharacters_ = GetComponentsInChildren<HomeNpcCharacter>();
}

void Home::FirstTick() {
  const Ref<SceneObject> cameraObject = SceneObject::Find("Home_Logic/HomeCamera");
  mCam_ = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  if (mCam_ && mCamPos) CommonExtern::CopyFrom(mCam_->GetTransform(), mCamPos->GetTransform(), /*ignoreScale=*/false);
}

void Home::LateTick() {
  if (!mStart_ || !mCam_) return;
  Transform& camera = mCam_->GetTransform();
  camera.SetPosition(SmoothMove(camera.GetPosition(), mtpos_, kSmoothTime));
  if (Distance(camera.GetPosition(), mtpos_) < kArrivalDistance) FinishMove();
}

void Home::Destroyed() {
  // A newer Home may have taken this place already, and that one must stay.
  if (current == this) current = nullptr;
}

void Home::InitHome(Ref<SceneObject> scrHBar, Ref<SceneObject> scrVBar) {
  scrollHBar_ = scrHBar ? scrHBar->GetComponent<ScrollBar>() : nullptr;
  scrollVBar_ = scrVBar ? scrVBar->GetComponent<ScrollBar>() : nullptr;
  CalcCameraArea();
  if (!scrollHBar_ || !scrollVBar_ || !mCamPos) return;

  const Vector3 home = mCamPos->GetTransform().GetPosition();
  // Turns the home's x into the bar value from which PlaceCameraByBars gets the same x back: with
  // edges at x -20 and 20 and a home at x 10, (10 + 20) / 40 = 0.75, and -20 + 40 * 0.75 = 10. An
  // empty range would divide by zero. The vertical value comes from the bar, so z may differ from
  // the home's.
  curH_ = camRangeH_ != 0.0f ? std::abs((home.x - camTopLeft_.x) / camRangeH_) : 0.0f;
  scrollHBar_->SetValue(curH_);
  curV_ = scrollVBar_->GetValue();
  PlaceCameraByBars(home.y);
}

void Home::UpdateCamera() {
  if (!scrollHBar_ || !scrollVBar_ || !canMoveCamera_ || !mCam_) return;
  if (scrollHBar_->GetValue() == curH_ && scrollVBar_->GetValue() == curV_) return;
  curH_ = scrollHBar_->GetValue();
  curV_ = scrollVBar_->GetValue();
  PlaceCameraByBars(mCam_->GetTransform().GetPosition().y);
}

void Home::FocusNpc(int npcID, Action callback) {
  const Ref<HomeNpcCharacter> npc = GetNpc(npcID);
  if (!npc) return;
  onFocus_ = std::move(callback);
  StartMoveCamera(npc->GetLookPos(), npc->GetTransform());
}

void Home::StartMoveCamera(Ref<Transform> lookPos, const Transform& target) {
  if (detacted) return;
  if (const Ref<Camera> main = GameMainCamera::Instance().camera()) mCam_ = main;
  if (!mCam_) return;

  const Transform& camera = mCam_->GetTransform();
  oldPos_ = camera.GetPosition();
  mtpos_ = lookPos ? lookPos->GetPosition() : target.GetPosition() - camera.Forward() * kStandBackDistance;
  canMoveCamera_ = false;
  mStart_ = true;
}

bool Home::Detect(bool focusedOnly, Action callback) {
  detacted = true;
  onDeteted_ = std::move(callback);
  Execute();
  return false;
}

void Home::Execute() {
  // Uses up the stored position, so a second return without a visit in between heads for mCamPos.
  if (oldPos_ != Vector3::zero) {
    mtpos_ = std::exchange(oldPos_, Vector3::zero);
  } else if (mCamPos) {
    mtpos_ = mCamPos->GetTransform().GetPosition();
  }
  mStart_ = true;
}

Vector3 Home::SmoothMove(Vector3 src, Vector3 target, std::optional<float> time) {
  // No time, or a time of zero, jumps straight to the target and leaves the velocity alone.
  if (time.value_or(0.0f) == 0.0f) return target;
  return SmoothDamp(src, target, cameraVelocity_, *time, Time::Delta());
}

void Home::LoadNpcCharacter(int npcID, Ref<SceneObject> headCtrl, const std::string& prefabName,
                            const std::string& stateName) const {
  if (const auto npc = GetNpc(npcID)) npc->LoadCharacter(headCtrl, prefabName, stateName);
}

void Home::UpdateNpcCharacter(int npcID, Ref<SceneObject> headCtrl, std::string_view stateName) const {
  if (const auto npc = GetNpc(npcID)) npc->UpdateCharacter(stateName, headCtrl);
}

Ref<HomeNpcCharacter> Home::GetNpc(int npcID) const {
  for (const Ref<HomeNpcCharacter>& npc : npcCharacters_) {
    if (npc && npc->npcID == npcID) return npc;
  }
  return nullptr;
}

Vector3 Home::GetClickedScreenPos() {
  const auto touches = Input::Touches();
  return touches.empty() ? Vector3::zero : Vector3{touches[0].position.x, touches[0].position.y, 0.0f};
}

void Home::CalcCameraArea() {
  if (edgeTopLeft && edgeBottomRight) {
    camTopLeft_ = edgeTopLeft->GetPosition();
    camBottomRight_ = edgeBottomRight->GetPosition();
  }
  camRangeH_ = camBottomRight_.x - camTopLeft_.x;
  camRangeV_ = camBottomRight_.z - camTopLeft_.z;
}

void Home::PlaceCameraByBars(float height) {
  // The ranges keep their sign, so the edges may run either way: from z 30 to z -10 the range is
  // -40, and a value of 0.25 gives z 20.
  const Vector3 camPos{camTopLeft_.x + camRangeH_ * curH_, height, camTopLeft_.z + camRangeV_ * curV_};
  if (mCam_) mCam_->GetTransform().SetPosition(camPos);
}

// Relies on LateTick having checked mCam_. The velocity is cleared so that the next move starts
// from rest, and the flags are set before the callback runs, so that a move started by the
// callback is not undone.
void Home::FinishMove() {
  cameraVelocity_ = Vector3::zero;
  mCam_->GetTransform().SetPosition(mtpos_);
  mStart_ = false;
  if (!detacted) return CommonExtern::SafeCall(onFocus_);

  // Bars dragged during the visit go back to the last values that the camera followed; otherwise
  // the next UpdateCamera would see a change and make the camera jump.
  if (scrollHBar_) scrollHBar_->SetValue(curH_);
  if (scrollVBar_) scrollVBar_->SetValue(curV_);
  canMoveCamera_ = true;
  detacted = false;
  CommonExtern::SafeCall(onDeteted_);
}

}  // namespace quillmoor
