/*
 * Delegates to the engine, so callers need not include its value header.
 */
#include "foundation/util/type_name.hpp"

#include "engine/core/value.hpp"

namespace quillmoor {

std::string TypeName(const std::type_info& type) { return engine::detail::ShortTypeName(type); }

}  // namespace quillmoor
