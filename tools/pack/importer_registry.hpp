#pragma once

#include <string_view>
#include <vector>

#include "pack/importer.hpp"

namespace quillmoor::pack {

struct ImporterMatch {
  size_t endingLength = 0;
  std::vector<Importer> importers;  ///< Empty when no ending fits.
};

/// The importers of the longest registered ending that `path` has.
ImporterMatch FindImporters(std::string_view path);

}  // namespace quillmoor::pack
