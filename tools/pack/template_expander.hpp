#pragma once

#include "pack/catalog.hpp"

namespace quillmoor::pack {

/// Rewrites every template and scene of the catalog from the spelling that people write, with its "from" and its
/// overrides, into the plain tree that the engine builds (engine/assets/private/hierarchy.hpp).
void ExpandTemplates(Catalog& catalog, Problems& problems);

}  // namespace quillmoor::pack
