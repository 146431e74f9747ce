#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Packs and unpacks zip archives on the file system. It keeps no state, so any thread may use it. A missing source,
/// a damaged archive and every other input or output error give false. A password that is not empty selects the
/// format's traditional encryption.
namespace quillmoor::ZipHelper {

/// Bytes written so far, which another thread may watch.
using Progress = std::atomic<std::int64_t>;

/// Packs one file under its bare name, replacing an existing archive.
bool ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password = {});

/// Packs a tree, but never the archive itself. With `includeRoot` the entry names begin with the folder's own name.
bool ZipDirectory(const std::string& folderToZip, const std::string& zipedFile, bool includeRoot,
                  const std::string& password = {});

/// Unpacks over whatever `zipedFolder` holds. Stops with false at an entry that would land outside it.
bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password = {},
           Progress* proc = nullptr);

/// The content of one entry; none, after an error line, when it cannot be read.
std::optional<std::string> Entry2Buffer(const std::string& zipArchive, std::string_view entry,
                                        const std::string& password = {});

}  // namespace quillmoor::ZipHelper
