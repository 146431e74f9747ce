#pragma once

#include "pack/catalog.hpp"

namespace quillmoor::pack {

/// Loads every asset of the catalog with the client's own loaders and destroys it again. That finds whatever the client
/// would refuse, and fills in the references of each entry. In between, it bakes the entries that ask for that.
void LinkAssets(Catalog& catalog, Problems& problems);

}  // namespace quillmoor::pack
