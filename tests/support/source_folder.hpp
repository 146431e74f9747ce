#pragma once

#include <filesystem>

namespace engine {

/// The root of the checkout, found from the running program's place in build/<preset>/bin.
inline std::filesystem::path SourceFolder() {
  return std::filesystem::canonical(std::filesystem::canonical("/proc/self/exe").parent_path() / "../../..");
}

}  // namespace engine
