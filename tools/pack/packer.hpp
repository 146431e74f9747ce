#pragma once

#include <string>

#include "engine/assets/bundle_file.hpp"
#include "pack/file_set.hpp"

namespace quillmoor::pack {

/// Turns content sources into the files of a package folder; docs/content.md describes both. The sources' own
/// "package/settings.yaml", when they have one, becomes the settings of this process, for its layers and its key.
/// Throws a DataError with a line "file:line: what" for each problem.
FileSet Pack(FileSet sources);

/// One bundle of the source at `path` and all that it refers to. Throws like Pack.
engine::BundleFile PackAlone(const FileSet& sources, const std::string& path);

}  // namespace quillmoor::pack
