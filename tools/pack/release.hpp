#pragma once

// What the launcher needs to know about packed content. A packed folder then serves as a package and as a file
// server's folder alike.

#include "foundation/settings/const.hpp"
#include "pack/file_set.hpp"

namespace quillmoor::pack {

/// The time stamp of what `folder` holds if the bundles are still the same, so that nobody updates for nothing; else
/// the present time, and at least a later one.
int NextTimestamp(const FileSet& package, const std::filesystem::path& folder);

/// Adds the file list and the version record. The version is the setting "app.version", the language that of "app.dat".
void DescribeContent(FileSet& package, int timestamp, PackageSizeMode mode = PackageSizeMode::Full);

/// Adds the archive from which a minimal package gets the described content, and the archive's record.
void AddArchive(FileSet& package);

/// The package with no more bundles than its launcher needs, described as a minimal one.
FileSet MakeMinimalPackage(FileSet package, int timestamp);

}  // namespace quillmoor::pack
