#pragma once

#include <string>
#include <vector>

#include "pack/catalog.hpp"

namespace quillmoor::pack {

/// Deals the linked assets out to bundles, as docs/content.md tells. The built-in bundle is among them.
std::vector<engine::BundleFile> MakeBundles(const Catalog& catalog, Problems& problems);

/// A bundle that needs no other: the `roots` in their order, then a copy of everything that they refer to.
engine::BundleFile MakeClosedBundle(std::string name, std::vector<const CatalogEntry*> roots);

}  // namespace quillmoor::pack
