#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Marks a part of the HUD that floating texts must not rise under, such as a bar across the top of the screen or a
/// boss's name: while any of its widgets is shown, a character's texts that would reach into it are lowered together
/// until they stand below it. It goes by where those widgets are drawn, so it follows them wherever the layout puts
/// them.
class HUDTextCeiling : public Component {
 public:
  /// Round the shown widgets of this object and of all below it, in the space of `space`; none when nothing is shown.
  std::optional<Area> GetShownAreaIn(const Transform& space) const;

  void Enabled() override;
  void Disabled() override;
};

}  // namespace quillmoor
