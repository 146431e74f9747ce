#pragma once

#include <string>

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"
#include "ui/effects/sprite_rect.hpp"

namespace engine {
class BoxCollider;
class Material;
class Widget;
}  // namespace engine

namespace quillmoor {

class UIForwardAllEvents;

/// On the mask's touch area: knows whether a finger is down on it.
class TutorialMaskTrigger : public Component {
 public:
  /// Switched off, it would never hear the release.
  void Disabled() override { pressed = false; }

  bool pressed = false;

 private:
  ENGINE_DESCRIBED(TutorialMaskTrigger);

  void OnPress(bool down) { pressed = down; }
};

/// Darkens the screen but for a hole that follows one widget, and lets touches through to that widget alone.
///
/// Its children are "Block", a full-screen texture widget whose shader cuts the hole; "Trigger", the touch area over
/// the hole; and optionally "Tip", a label that is kept beside the hole, with its frame "Box".
class TutorialMask : public Component {
 public:
  enum class Status { Started, Closing, Closed };

  /// Further gaps between the hole and the tip, by the side that the tip is on.
  struct Offset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  /// Finds the parts. Once, before anything else; the mask may be inactive. One that lacks its block or its
  /// trigger says so and never opens.
  void Setup();

  /// The hole has the shape of `maskReference` and its touches go to `triggerReference`; both default to `reference`.
  /// A tap raises "TutorialEvent" with `maskEventID`. With `fullScreenClick` any tap does, and none is passed on.
  void Open(Ref<Widget> reference, Ref<Widget> maskReference, Ref<Widget> triggerReference, std::string maskEventID,
            bool disableWithTarget, bool pause, bool fullScreenClick);
  /// While a finger is down in the hole, the touch area stays until it has passed the release on.
  void Close();

  Status status() const { return status_; }

  void Tick() override;
  void Destroyed() override;

  int tipSpacing = 50;  ///< Kept between the tip and the edges of the screen.
  Offset offset;

 private:
  /// How the hole is shaped by the widget's picture.
  struct Image {
    bool isSprite = false;
    bool isSimpleOrFilled = true;
    SpriteRect rect;
    Vector2 sourceSize;  ///< What the borders are measured against; zero for a widget with no picture.
  };

  struct BoxAnchors {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
  };

  void Hide();
  /// Lets time run again if this mask stopped it.
  void EndPause();
  void UpdateContent();
  /// False for a sprite that cannot be found.
  bool ReadImage();
  void PlaceTrigger(Vector3 center, Vector2 holeSize);
  void CutHole(Vector3 center, Vector2 holeSize);
  void PlaceTip(Vector3 center);

  Ref<Widget> block_;
  AssetRef<Material> blockMaterial_;
  Ref<Widget> trigger_;
  Ref<UIForwardAllEvents> triEvents_;
  Ref<TutorialMaskTrigger> triCom_;
  Ref<Widget> tip_;
  Ref<Widget> tipBox_;
  BoxAnchors boxAnchors_;

  Ref<Widget> wiRef_;
  Ref<BoxCollider> bcRef_;  ///< Gives the hole's size in place of the widget.
  Image image_;
  bool disableWithTarget_ = false;
  bool fullScreenClick_ = false;
  bool paused_ = false;
  Status status_ = Status::Closed;
};

}  // namespace quillmoor
