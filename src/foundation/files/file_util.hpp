#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/files/zip_helper.hpp"

/// Archives, files and checksums. None of these keeps any state, so worker threads may call them.
namespace quillmoor::UtilEx {

/// The entry names do not include the folder's own.
void ZipFolder(const std::string& folder, const std::string& archive);
/// An existing archive is deleted, even when the file is missing and nothing takes its place.
void ZipFile(const std::string& file, const std::string& archive);

bool UnzipFile(const std::string& archive, const std::string& folder, ZipHelper::Progress* proc = nullptr);
/// Only `proc` is counted up; `progress` and `fileBuffer` are not used.
bool UnzipFile(const std::string& archive, const std::string& folder, ZipHelper::Progress* progress,
               std::string_view fileBuffer, ZipHelper::Progress* proc);
std::optional<std::string> Entry2Buffer(const std::string& archive, std::string_view entry);

/// No compressed buffer format is in use, so this is always empty.
inline std::string DecompressBuffer(std::string_view) { return {}; }

/// Has the external archiver "7z" pack the folder, and waits for it. Logs an error if it is missing or fails.
void SevenZipFolder(const std::string& folder, const std::string& archive);

/// 0 for a missing file.
std::int64_t GetFileSize(const std::string& path);

/// Empty for a missing file; throws for one that cannot be read.
std::string MD5File(const std::string& path);
std::string md5(std::string_view bytes);
/// Lower-case digits, padded on the left to the 32 of a checksum.
std::string toHexString(std::string_view bytes);

}  // namespace quillmoor::UtilEx
