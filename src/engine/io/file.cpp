/*
 * Reads whole files into memory, and replaces files on disk so that a half-written one never
 * stands under the target name. A replacement lives in a temporary file beside the target: the
 * constructor creates it, Write fills it, Commit flushes, closes and renames it, and the
 * destructor removes what was not committed. A failed system call ends in Fail, which turns errno
 * into the text of an IoError.
 */
#include "engine/io/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path) {
  // Read errno first: building the message below may itself change it.
  const std::string reason = std::generic_category().message(errno);
  throw IoError("cannot " + std::string(action) + " " + path.string() + ": " + reason);
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
  if (!file) Fail("open", path);

  std::string bytes;
  // The size only spares reallocations. The loop below reads to the end, whatever was announced
  // here.
  if (struct stat status; fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.reserve(static_cast<size_t>(status.st_size));
  }
  std::array<char, 64 * 1024> chunk;
  while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) bytes.append(chunk.data(), count);
  if (std::ferror(file.get())) Fail("read", path);
  return bytes;
}

std::optional<std::string> TryReadFile(const std::filesystem::path& path) {
  try {
    return ReadFile(path);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

AtomicFile::AtomicFile(std::filesystem::path path)
    : path_(std::move(path)), temporaryPath_(path_.string() + ".tmp-XXXXXX") {
  // This error is dropped, because mkostemp fails next if the folder is missing, and that is
  // reported.
  std::error_code reportedByOpen;
  std::filesystem::create_directories(path_.parent_path(), reportedByOpen);
  // Replaces the six X in place, so temporaryPath_ then holds the real name.
  descriptor_ = mkostemp(temporaryPath_.data(), O_CLOEXEC);
  if (descriptor_ < 0) Fail("create", path_);
  // mkostemp gives access to the owner alone; the renamed file should be readable by others too.
  fchmod(descriptor_, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // May take fewer bytes than offered; the rest goes out in the next round.
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno != EINTR) {
      Fail("write", path_);
    }
  }
}

void AtomicFile::Commit() {
  // The content has to reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (fsync(descriptor_) != 0) Fail("flush", path_);
  // The descriptor is forgotten even if close fails, so the destructor cannot close it twice.
  if (close(std::exchange(descriptor_, -1)) != 0) Fail("close", path_);
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) Fail("replace", path_);
  temporaryPath_.clear();
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

bool HasParentPart(std::string_view name) {
  // "a/../b" gives the parts "a" and "..", and stops there; "a..b" is a single part and does not
  // match.
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace engine
