#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Marks a clickable object as a tab, which has a click sound of its own.
class Tab : public Component {};

/// Marks an animator that takes part in its screen's fade animations.
class UIFadeAnimationTag : public Component {
 public:
  bool indecisive = false;  ///< Joins in, but is no reason by itself for the screen to fade.
};

/// A mark for designers; nothing in the game reads it.
class UIIgnoreOnCalcBounds : public Component {};

}  // namespace quillmoor
