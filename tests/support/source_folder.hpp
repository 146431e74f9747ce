#pragma once

#include <filesystem>

namespace engine {

/// build/<preset>, found from the running program's place in its folder bin.
inline std::filesystem::path BuildFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

/// The root of the checkout, where tests find their fixtures. __FILE__ is relative to it.
inline std::filesystem::path SourceFolder() { return BuildFolder().parent_path().parent_path(); }

}  // namespace engine
