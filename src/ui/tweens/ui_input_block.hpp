#pragma once

#include "foundation/prelude.hpp"

namespace quillmoor {

/// Switches all UI input off for the length of an animation, and on again only if it has switched it off.
class UIInputBlock {
 public:
  void Begin();
  void End();

 private:
  bool blocking_ = false;
};

}  // namespace quillmoor
