#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class RichText;
class Widget;
}  // namespace engine

namespace quillmoor {

/// After each layout of a rich text, moves its own object so that a corner or an edge of the block lies on an anchor.
class AutoPositionByHTML : public Component {
 public:
  enum class AnchorX { Left, Center, Right };
  enum class AnchorY { Top, Center, Bottom };

  void Created() override;

  Ref<RichText> html;
  Ref<Transform> anchorTarget;
  AnchorX anchorX = AnchorX::Left;
  AnchorY anchorY = AnchorY::Top;

 private:
  void Place();
};
ENGINE_ENUM(AutoPositionByHTML::AnchorX, Left, Center, Right)
ENGINE_ENUM(AutoPositionByHTML::AnchorY, Top, Center, Bottom)

/// After each layout of a rich text, gives the widget on its own object the size of the block and some padding.
class AutoSizeByHTML : public Component {
 public:
  void Created() override;

  Ref<RichText> html;
  int paddingWidth = 20;
  int paddingHeight = 20;
  bool ignoreWidth = false;
  bool ignoreHeight = false;

 private:
  void Resize();

  Ref<Widget> widget_;
};

}  // namespace quillmoor
