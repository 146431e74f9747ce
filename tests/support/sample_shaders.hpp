#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "support/content.hpp"
#include "support/source_folder.hpp"

namespace quillmoor {

/// The sample's files at these paths, relative to its folder, and all files below those that are folders, as sources
/// for a test's own content.
inline Sources SampleSources(std::initializer_list<std::string_view> paths) {
  const std::filesystem::path sample = SourceFolder() / "sample";
  Sources sources;
  const auto add = [&](const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    sources[file.lexically_relative(sample).string()] = text.str();
  };
  for (const std::string_view path : paths) {
    if (!std::filesystem::is_directory(sample / path)) {
      add(sample / path);
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sample / path)) {
      if (entry.is_regular_file()) add(entry.path());
    }
  }
  return sources;
}

/// The sample's shaders, as sources for a test's own content.
inline Sources SampleShaders() { return SampleSources({"resources/Shaders"}); }

}  // namespace quillmoor
