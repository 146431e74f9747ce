/*
 * A flag makes a second `End`, or one without a `Begin`, leave UI input as it is.
 */
#include "ui/tweens/ui_input_block.hpp"

#include <utility>

#include "app/facades/ui_lua_helper.hpp"

namespace quillmoor {

void UIInputBlock::Begin() {
  blocking_ = true;
  UILuaHelper::EnableUIEvent(false);
}

void UIInputBlock::End() {
  if (std::exchange(blocking_, false)) UILuaHelper::EnableUIEvent(true);
}

}  // namespace quillmoor
