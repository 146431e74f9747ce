/*
 * Keeps a camera over a flat map in step with two scroll bars, and moves it nearer or farther
 * along a fixed line. The bars hold the target: `SetCameraRootPos` writes to them, while
 * `UpdateCamera` reads them and places `cameraRoot`, so dragging and scripted moves share one
 * path. Zooming changes the camera's local position instead. `Created` must come before `Init`,
 * which uses the widget's first size, and scrolling needs the area that `Init` works out.
 */
#include "rooms/scenes/world_map.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {
namespace {

Vector2 OnMap(const Transform& transform) { return {transform.GetPosition().x, transform.GetPosition().y}; }

}  // namespace

ENGINE_TYPE(WorldMap, Component) {
  type.Field("stageRoot", &WorldMap::stageRoot)
      .Field("edgeTopLeft", &WorldMap::edgeTopLeft)
      .Field("edgeBottomRight", &WorldMap::edgeBottomRight)
      .Field("cameraRoot", &WorldMap::cameraRoot)
      .Field("camLerpTime", &WorldMap::camLerpTime)
      .Field("scrollBarH", &WorldMap::scrollBarH)
      .Field("scrollBarV", &WorldMap::scrollBarV)
      .Field("sizeWidget", &WorldMap::sizeWidget)
      .Field("dragSpeed", &WorldMap::dragSpeed);
}

void WorldMap::Created() {
  current = this;
  if (cameraRoot) camera_ = cameraRoot->GetComponentInChildren<Camera>();
  if (camera_) {
    // Splits the first local position into a direction and a length, so that zooming can change
    // the length alone. A camera at (0, 3, -4) gives direction (0, 0.6, -0.8) and distance 5;
    // distance 10 then puts it at (0, 6, -8).
    iniCamBackward = camera_->GetTransform().GetLocalPosition().Normalized();
    iniCamDistance = camera_->GetTransform().GetLocalPosition().Magnitude();
  }
  if (sizeWidget)
    originSize_ = {static_cast<float>(sizeWidget->GetWidth()), static_cast<float>(sizeWidget->GetHeight())};
}

void WorldMap::Tick() {
  UpdateCamera();
  UpdateCameraZoom();
}

void WorldMap::Destroyed() {
  // Another map may have taken `current` in its own `Created` by now, and that one must stay.
  if (current == this) current = nullptr;
}

void WorldMap::UpdateCamera() {
  if (!scrollBarH || !scrollBarV) return;
  const Vector2 bars = BarValues();
  // The camera has caught up with the bars, so the move is over. The callback is taken out before
  // it is called, so it runs once and may itself start another move.
  if (Math::Approximately(shownBars_.x, bars.x) && Math::Approximately(shownBars_.y, bars.y)) {
    lerpCam_ = false;
    return CommonExtern::SafeCall(std::exchange(camMoveCB_, nullptr));
  }

  const float elapsed = Time::Now() - lerpStartTime_;
  // This test also guards the division below: with a `camLerpTime` of 0 the glide ends here and
  // the bar values are used directly.
  if (elapsed >= camLerpTime) lerpCam_ = false;
  shownBars_ = lerpCam_ ? Lerp(lerpStartBars_, bars, elapsed / camLerpTime) : bars;
  const Vector2 camPos = camTopLeft_ + Scale(camRange_, shownBars_);
  if (cameraRoot) cameraRoot->SetPosition({camPos.x, camPos.y, 0.0f});
}

bool WorldMap::SetCameraRootPos(const Transform& tr, bool lerp, Action func) {
  // A flat area would make the divisions below divide by zero.
  if (!scrollBarH || !scrollBarV || camRange_.x == 0.0f || camRange_.y == 0.0f) return false;
  lerpCam_ = lerp;
  camMoveCB_ = std::move(func);
  if (lerp) {
    // The glide starts from the bars' present values, so they must be read before the new ones are
    // set.
    lerpStartBars_ = BarValues();
    lerpStartTime_ = Time::Now();
  }

  // Both parts of a fraction share a sign, so the negative y range still gives a value from 0 to
  // 1. With the top left at (0, 0) and a range of (10, -5), a target at (5, -2.5) sets both bars
  // to 0.5.
  const Vector2 offset = OnMap(tr) - camTopLeft_;
  scrollBarH->SetValue(Math::Clamp01(offset.x / camRange_.x));
  scrollBarV->SetValue(Math::Clamp01(offset.y / camRange_.y));
  UpdateCamera();
  return true;
}

Ref<Transform> WorldMap::PickStage() const {
  if (!camera_) return nullptr;
  const auto hit = Physics::Raycast(camera_->ScreenPointToRay(WidgetInput::CurrentTouch().position));
  return hit ? &hit->collider->GetTransform() : nullptr;
}

void WorldMap::ZoomCameraFrom(float distance, float duration, Action onCompleted) {
  ZoomCamera(distance, iniCamDistance, duration, std::move(onCompleted));
}

void WorldMap::ZoomCameraTo(float distance, float duration, Action onCompleted) {
  ZoomCamera(iniCamDistance, distance, duration, std::move(onCompleted));
}

void WorldMap::ZoomCameraBack(float duration, Action onCompleted) {
  const float distance = camera_ ? camera_->GetTransform().GetLocalPosition().Magnitude() : iniCamDistance;
  ZoomCameraFrom(distance, duration, std::move(onCompleted));
}

void WorldMap::Init() {
  // The stages come first because `CalcCameraArea` may have to build its box from them.
  InitStages();
  CalcSizeWidget();
  CalcCameraArea();
}

void WorldMap::InitStages() {
  if (stageRoot) stages = stageRoot->GetChildren();
}

void WorldMap::CalcSizeWidget() const {
  if (!sizeWidget || dragSpeed <= 0.0f) return;
  // Divides the size noted in `Created`, not the present one, so repeated calls do not shrink the
  // widget further. A width of 1000 at a `dragSpeed` of 2 becomes 500.
  sizeWidget->SetSize(Math::ToInt(originSize_.x / dragSpeed), Math::ToInt(originSize_.y / dragSpeed));
}

void WorldMap::CalcCameraArea() {
  Vector2 camBottomRight;
  if (edgeTopLeft && edgeBottomRight) {
    camTopLeft_ = OnMap(*edgeTopLeft);
    camBottomRight = OnMap(*edgeBottomRight);
  } else {
    // Starts the box at a real stage, so that the origin is not drawn into it. Up is positive y,
    // so the top takes the larger y and the bottom the smaller. Without stages the area is flat.
    camTopLeft_ = camBottomRight = stages.empty() ? Vector2() : OnMap(*stages.front());
    for (const Ref<Transform>& stage : stages) {
      const Vector2 place = OnMap(*stage);
      camTopLeft_ = {std::min(camTopLeft_.x, place.x), std::max(camTopLeft_.y, place.y)};
      camBottomRight = {std::max(camBottomRight.x, place.x), std::min(camBottomRight.y, place.y)};
    }
  }
  camRange_ = camBottomRight - camTopLeft_;
}

Vector2 WorldMap::BarValues() const { return {scrollBarH->GetValue(), scrollBarV->GetValue()}; }

void WorldMap::ZoomCamera(float begin, float end, float duration, Action onCompleted) {
  // Replaces a zoom that is still running, whose callback is then dropped. `time` is not named
  // here and so starts again at 0.
  zoom_ = {.begin = begin, .end = end, .duration = duration, .onCompleted = std::move(onCompleted)};
  isZooming_ = true;
  SetCameraPos(begin);
}

void WorldMap::UpdateCameraZoom() {
  if (!isZooming_) return;
  zoom_.time += Time::Delta();
  // A duration of 0 fails this test on the first tick, so nothing is divided by it and the camera
  // goes straight to the end.
  if (zoom_.time < zoom_.duration) return SetCameraPos(Math::Lerp(zoom_.begin, zoom_.end, zoom_.time / zoom_.duration));

  // Cleared before the callback, so that a zoom started from there keeps running.
  isZooming_ = false;
  SetCameraPos(zoom_.end);
  CommonExtern::SafeCall(zoom_.onCompleted);
}

void WorldMap::SetCameraPos(float dis) const {
  if (camera_) camera_->GetTransform().SetLocalPosition(iniCamBackward * dis);
}

}  // namespace quillmoor
