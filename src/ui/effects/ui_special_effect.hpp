#pragma once

#include <optional>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Renderer;
class Widget;
}  // namespace engine

namespace quillmoor {

/// Keeps the renderers on and below its object drawn just in front of a widget, or just behind it.
class UISpecialEffect : public Component {
 public:
  enum class DepthMode { InFrontOfUI, InBackOfUI };

  /// A `preview` edits the shared materials instead of the renderers' own copies.
  void UpdateQueue(bool preview);

  void Created() override;
  void AboutToBeDrawn(Camera&) override { UpdateQueue(false); }

  Ref<Widget> refUI;
  DepthMode depthMode = DepthMode::InFrontOfUI;

 private:
  std::optional<std::vector<Ref<Renderer>>> renderers_;
  int targetQueue_ = 0;
};
ENGINE_ENUM(UISpecialEffect::DepthMode, InFrontOfUI, InBackOfUI)

}  // namespace quillmoor
