/*
 * Keeps the shared format buffer and rejects results that are too long.
 */
#include "foundation/util/str_ext.hpp"

#include <stdexcept>

#include "foundation/util/text_util.hpp"

namespace quillmoor {

StrNoGC& StrExt::Builder() {
  static StrNoGC builder(maxLength);
  return builder;
}

const std::string& StrExt::Checked(const std::string& text) {
  // The cut is shorter in bytes only if a 101st character exists.
  if (FirstCharacters(text, maxLength).size() < text.size()) {
    throw std::out_of_range(engine::Format("A formatted text may have at most {0} characters", maxLength));
  }
  return text;
}

}  // namespace quillmoor
