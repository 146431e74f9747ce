/*
 * Keeps one hole over a chosen widget by measuring that widget again on each tick and writing the
 * result to the touch area, the block's material and the tip. `Setup` has to run first, as it
 * fills the references that the rest works with. `Open` stores the target and sets Started, the
 * one status in which `Tick` follows it. `Close` either hides the object at once or, with a finger
 * down, sets Closing and leaves the rest to `Tick`. The pause has a flag of its own, so that
 * closing and destruction can both end it.
 */
#include "ui/tutorial/tutorial_mask.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/input/ui_forward_all_events.hpp"
#include "ui/ui_parts.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

Vector2 SizeOf(const Widget& widget) {
  return {static_cast<float>(widget.GetWidth()), static_cast<float>(widget.GetHeight())};
}

/// Left, right, top and bottom, as fractions of `size`.
Vector4 BorderRates(const Border& border, Vector2 size) {
  // A widget with no picture has a source size of zero, and dividing by it would send infinities
  // or NaN to the shader. Otherwise a left border of 20 on a width of 200 gives 0.1.
  if (size.x <= 0.0f || size.y <= 0.0f) return {};
  return {border.left / size.x, border.right / size.x, border.top / size.y, border.bottom / size.y};
}

}  // namespace

// This binding is what keeps `pressed` current, and `Close` and `Tick` read it to decide whether
// the mask may go yet.
ENGINE_TYPE(TutorialMaskTrigger, Component) { type.Message(WidgetEvent::press, &TutorialMaskTrigger::OnPress); }

ENGINE_RECORD(TutorialMask::Offset) {
  type.Field("left", &TutorialMask::Offset::left)
      .Field("right", &TutorialMask::Offset::right)
      .Field("top", &TutorialMask::Offset::top)
      .Field("bottom", &TutorialMask::Offset::bottom);
}

ENGINE_TYPE(TutorialMask, Component) {
  type.Field("tipSpacing", &TutorialMask::tipSpacing).Field("offset", &TutorialMask::offset);
}

void TutorialMask::Setup() {
  block_ = UIParts::Find<Widget>(GetObject(), "Block");
  trigger_ = UIParts::Find<Widget>(GetObject(), "Trigger");
  tip_ = UIParts::Find<Widget>(GetObject(), "Tip");
  tipBox_ = UIParts::Find<Widget>(GetObject(), "Tip/Box");
  // The tip may be missing, these two may not. Returning here leaves `triCom_` and `triEvents_`
  // null, which is why `Close` and `Hide` test them.
  if (!block_ || !trigger_) {
    return Log::Error("The tutorial mask {0} has no widget \"{1}\"", GetName(), block_ ? "Trigger" : "Block");
  }

  // The hole's numbers are written into the material, so the block draws with a copy of its own;
  // in the shared one they would reach any other widget that uses it.
  if (const AssetRef<Material> shared = block_->GetMaterial()) {
    blockMaterial_ = shared->Clone();
    blockMaterial_->SetName(shared->GetName() + "(Clone)");
    block_->SetMaterial(blockMaterial_);
  }
  // Before the forwarder, so that a step which closes the mask on a press finds the finger down.
  triCom_ = CommonExtern::AddComponentSafe<TutorialMaskTrigger>(trigger_->GetObject());
  triEvents_ = CommonExtern::AddComponentSafe<UIForwardAllEvents>(trigger_->GetObject());
  if (tipBox_) {
    boxAnchors_ = {tipBox_->leftAnchor.absolute, tipBox_->rightAnchor.absolute, tipBox_->topAnchor.absolute,
                   tipBox_->bottomAnchor.absolute};
  }
}

void TutorialMask::Destroyed() {
  // The clone was made in `Setup` for this mask alone, so it goes with it.
  DestroyImmediate(blockMaterial_);
  // A mask that goes with its screen while it pauses would leave the game frozen for good.
  EndPause();
}

void TutorialMask::Open(Ref<Widget> reference, Ref<Widget> maskReference, Ref<Widget> triggerReference,
                        std::string maskEventID, bool disableWithTarget, bool pause, bool fullScreenClick) {
  // This test also covers `triEvents_` below, since `Setup` adds it only when both parts were
  // found.
  if (!reference || !block_ || !trigger_) return;
  // Assigned and not added, so that the id of an earlier step is replaced.
  EventListener::Get(trigger_->GetObject())->onClick = [eventID = std::move(maskEventID)](Ref<SceneObject>) {
    if (!eventID.empty()) Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, eventID);
  };
  triEvents_->target = fullScreenClick ? nullptr : &(triggerReference ? triggerReference : reference)->GetObject();

  status_ = Status::Started;
  disableWithTarget_ = disableWithTarget;
  fullScreenClick_ = fullScreenClick;
  wiRef_ = maskReference ? maskReference : reference;
  bcRef_ = wiRef_->GetComponent<BoxCollider>();

  GetObject().SetActive(true);
  // A `Close` that waits for the release has switched the block off while the object stayed
  // active, so reopening must switch it on by itself.
  block_->GetObject().SetActive(true);
  // The block's size has to be up to date first, because `CutHole` divides the hole's edges by it.
  block_->UpdateAnchors();
  UpdateContent();

  // Only `Close` ends a pause, so that a further step which asks for none cannot leave the game frozen.
  if (!pause) return;
  paused_ = true;
  RoomStatic::OnGamePaused(true);
  Time::SetScale(0.0f);
}

void TutorialMask::Close() {
  wiRef_ = nullptr;
  bcRef_ = nullptr;
  EndPause();

  // With a finger down the object stays active, and `Tick` finishes the closing once `pressed` is
  // false.
  if (!triCom_ || !triCom_->pressed) return Hide();
  status_ = Status::Closing;
  block_->GetObject().SetActive(false);
  if (tip_) tip_->GetObject().SetActive(false);
}

void TutorialMask::EndPause() {
  // Clearing the flag first makes a second call do nothing, and a mask that never paused leaves
  // the time scale alone.
  if (!std::exchange(paused_, false)) return;
  Time::SetScale(1.0f);
  RoomStatic::OnGamePaused(false);
}

void TutorialMask::Hide() {
  // Set before the object is switched off: if a step reopens the mask during that call, its
  // Started must not be overwritten.
  status_ = Status::Closed;
  GetObject().SetActive(false);
  // The target hears of that, and its step may have opened the mask again.
  if (triEvents_ && status_ == Status::Closed) triEvents_->target = nullptr;
}

void TutorialMask::Tick() {
  if (status_ == Status::Closing && !triCom_->pressed) return Hide();
  if (status_ != Status::Started) return;
  // A destroyed target counts as an inactive one. Without `disableWithTarget_`, a lost target
  // leaves the mask as it last was, because `UpdateContent` returns early.
  if (disableWithTarget_ && !(wiRef_ && wiRef_->GetObject().IsActiveInHierarchy())) return Close();
  UpdateContent();
}

void TutorialMask::UpdateContent() {
  // `ReadImage` comes before `CutHole`, which uses what it stores in `image_`. When it fails,
  // trigger, hole and tip all keep their last state.
  if (!wiRef_ || !ReadImage()) return;
  const Vector3 center =
      UIUtils::CalcPosAtSameCameraSpace(wiRef_->GetTransform(), (tip_ ? tip_ : block_)->GetTransform());
  // A collider's size is rounded down to whole units: 120.7 by 64.2 gives 120 by 64.
  const Vector2 holeSize =
      bcRef_ ? Vector2(std::floor(bcRef_->GetSize().x), std::floor(bcRef_->GetSize().y)) : SizeOf(*wiRef_);

  PlaceTrigger(center, holeSize);
  if (blockMaterial_) CutHole(center, holeSize);
  if (tip_ && tip_->GetObject().IsActiveSelf()) PlaceTip(center);
}

bool TutorialMask::ReadImage() {
  const Ref<ImageWidget> picture = Cast<ImageWidget>(wiRef_);
  const Ref<Sprite> sprite = Cast<Sprite>(wiRef_);
  image_.isSprite = static_cast<bool>(sprite);
  image_.sourceSize = picture ? SizeOf(*picture) : Vector2();
  if (picture) {
    const ImageType type = picture->GetImageType();
    image_.isSimpleOrFilled = type == ImageType::Simple || type == ImageType::Filled;
  }
  if (!sprite) return true;

  // The atlas is null in both cases of failure, and `cell` then tells which of the two to report.
  const AtlasSprite* cell = sprite->GetAtlasSprite();
  const AssetRef<Texture> atlas = cell ? sprite->GetAtlas()->GetTexture() : nullptr;
  if (!atlas) {
    Log::Error("{0}", cell ? "Mask Atals not be found，please check if it exists"
                           : "Mask sprite not be found，please check if it exists");
    return false;
  }
  image_.rect = SpriteRect::Of(*cell, *atlas);
  // A sprite's borders are measured against its cell in the atlas, not against the size at which
  // the widget is drawn.
  image_.sourceSize = {static_cast<float>(cell->width), static_cast<float>(cell->height)};
  return true;
}

void TutorialMask::PlaceTrigger(Vector3 center, Vector2 holeSize) {
  trigger_->GetTransform().SetPosition(fullScreenClick_ ? Vector3::zero : center);
  // A full-screen trigger takes the root's size, and keeps its own when there is no root above it.
  if (!fullScreenClick_) {
    trigger_->SetSize(Math::ToInt(holeSize.x), Math::ToInt(holeSize.y));
  } else if (const Ref<WidgetRoot> root = GetComponentInParent<WidgetRoot>()) {
    trigger_->SetSize(root->manualWidth, root->GetActiveHeight());
  }
}

void TutorialMask::CutHole(Vector3 center, Vector2 holeSize) {
  Material& material = *blockMaterial_;
  const AssetRef<Texture> imageMask = wiRef_->GetMainTexture();
  if (imageMask) material.SetTexture("_ImageMask", imageMask);
  // The material is reused from step to step, so the flag is written either way; an earlier
  // target's texture may still be set.
  material.SetInt("_HaveImageMask", imageMask ? 1 : 0);
  if (!image_.isSimpleOrFilled) {
    // The same border is given against two sizes: 16 units are 0.25 of a source 64 wide, but 0.05
    // of a hole 320 wide.
    material.SetVector("_BorderSourceRate", BorderRates(wiRef_->GetBorder(), image_.sourceSize));
    material.SetVector("_BorderTargetRate", BorderRates(wiRef_->GetBorder(), holeSize));
  }
  material.SetInt("_IsSimpleOrFilledType", image_.isSimpleOrFilled);

  // Fractions of the block from its lower left corner. To the shader, "_top" is the lower edge.
  const Vector2 block = SizeOf(*block_);
  // With a block of 1000 by 500 and a converted centre of (100, -50), the middle is (600, 200). A
  // hole of 200 by 100 then gives `_left` 0.5, `_right` 0.7, `_top` 0.3 and `_bottom` 0.5.
  const Vector2 middle = block / 2.0f + trigger_->GetTransform().InverseTransformVector(center).XY();
  material.SetFloat("_left", (middle.x - holeSize.x / 2.0f) / block.x);
  material.SetFloat("_right", (middle.x + holeSize.x / 2.0f) / block.x);
  material.SetFloat("_top", (middle.y - holeSize.y / 2.0f) / block.y);
  material.SetFloat("_bottom", (middle.y + holeSize.y / 2.0f) / block.y);

  image_.rect.WriteTo(material);
  material.SetInt("_IsSprite", image_.isSprite);
}

void TutorialMask::PlaceTip(Vector3 center) {
  const auto halfOf = [](const Widget& widget) {
    return Vector2(static_cast<float>(widget.GetWidth() / 2), static_cast<float>(widget.GetHeight() / 2));
  };
  const Vector3 hole = tip_->GetTransform().InverseTransformVector(center);
  const Vector2 halfHole = halfOf(*wiRef_);
  const Vector2 room = halfOf(*block_) - Vector2::one * static_cast<float>(tipSpacing);
  const Vector2 label = SizeOf(*tip_);
  const int boxWidth = tipBox_ ? tipBox_->GetWidth() : 0;

  // To the right of the hole, or else to its left, or else over it.
  float x = hole.x + halfHole.x + offset.right - boxAnchors_.left;
  // Take a room of 450, a label and a box 200 wide, and no offsets. A hole at 100 with half width
  // 50 puts x at 150, and 350 fits. At 300 the right side would reach 550, so x becomes 50. A hole
  // at 0 with half width 400 fits on neither side, so x is 0.
  if (x + label.x > room.x) {
    x = hole.x - halfHole.x - label.x - offset.left;
    if (x - boxWidth + boxAnchors_.right < -room.x) x = hole.x;
  }

  // Likewise above, below or level.
  float y = hole.y + halfHole.y + label.y + offset.top - boxAnchors_.bottom;
  // With a room of 250, a half hole of 30, a label 60 high and no offsets, a hole at 0 gives y 90.
  // At 200 it would be 290, so the tip goes below, to 170.
  if (y + boxAnchors_.top > room.y) {
    y = hole.y - halfHole.y - boxAnchors_.top - offset.bottom;
    if (y + boxAnchors_.bottom < -room.y) y = hole.y;
  }
  tip_->GetTransform().SetLocalPosition({x, y, hole.z});
}

}  // namespace quillmoor
