#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

struct LuaFileInfo {
  std::string fileName;  ///< The module's name: dotted, without extension.
  std::string content;   ///< Source or compiled chunk.
};

/// The one asset of the script package.
class LuaHolder : public Asset {
 public:
  std::vector<LuaFileInfo> fileInfos;
};

}  // namespace quillmoor
