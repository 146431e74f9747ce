#pragma once

#include <fstream>
#include <sstream>

#include "support/content.hpp"
#include "support/source_folder.hpp"

namespace quillmoor {

/// The sample's shaders, as sources for a test's own content.
inline Sources SampleShaders() {
  const std::filesystem::path sample = SourceFolder() / "sample";
  Sources sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sample / "resources/Shaders")) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    sources[entry.path().lexically_relative(sample).string()] = text.str();
  }
  return sources;
}

}  // namespace quillmoor
