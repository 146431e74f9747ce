#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quillmoor::pack {

/// The files of a folder tree in memory: bytes by relative path, with '/' between its parts.
using FileSet = std::map<std::string, std::string>;

/// Reads every file under `folder` except the hidden ones. Throws IoError.
FileSet ReadFolder(const std::filesystem::path& folder);

/// Writes the files whose bytes differ from what is there, and deletes the bundles of an earlier packing that are no
/// longer among them. Throws IoError.
void WriteFolder(const FileSet& files, const std::filesystem::path& folder);

/// Whether reading `outer` would also read the files of `folder`, which need not exist yet.
bool IsReadWith(const std::filesystem::path& folder, const std::filesystem::path& outer);

/// Moves the files under `folder` out of `files`; their paths lose the folder.
FileSet TakeFolder(FileSet& files, const std::string& folder);

}  // namespace quillmoor::pack
