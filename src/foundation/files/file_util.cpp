#include "foundation/files/file_util.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/md5.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/prelude.hpp"
#include "framework/util.hpp"

namespace quillmoor {

void UtilEx::ZipFolder(const std::string& folder, const std::string& archive) {
  ZipHelper::ZipDirectory(folder, archive, false);
}

void UtilEx::ZipFile(const std::string& file, const std::string& archive) {
  PathHelper::RemoveFile(archive);
  ZipHelper::ZipFile(file, archive);
}

bool UtilEx::UnzipFile(const std::string& archive, const std::string& folder, ZipHelper::Progress* proc) {
  return ZipHelper::UnZip(archive, folder, {}, proc);
}

bool UtilEx::UnzipFile(const std::string& archive, const std::string& folder, ZipHelper::Progress*, std::string_view,
                       ZipHelper::Progress* proc) {
  return UnzipFile(archive, folder, proc);
}

std::optional<std::string> UtilEx::Entry2Buffer(const std::string& archive, std::string_view entry) {
  return ZipHelper::Entry2Buffer(archive, entry);
}

void UtilEx::SevenZipFolder(const std::string& folder, const std::string& archive) {
  // Separate arguments after "--", so that no path can pass for a switch or for two paths.
  const char* const arguments[] = {"7z", "a", "--", archive.c_str(), folder.c_str(), nullptr};
  Log::Info("7z a -- {0} {1}", archive, folder);

  pid_t process = 0;
  if (const int error = posix_spawnp(&process, "7z", nullptr, nullptr, const_cast<char* const*>(arguments), environ)) {
    return Log::Error("Cannot run the archiver 7z: {0}", std::generic_category().message(error));
  }
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) continue;
  if (status != 0) Log::Error("The archiver 7z could not pack {0}", folder);
}

std::int64_t UtilEx::GetFileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

std::string UtilEx::MD5File(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? Util::md5file(path) : std::string();
}

std::string UtilEx::md5(std::string_view bytes) { return Md5::Of(bytes); }

std::string UtilEx::toHexString(std::string_view bytes) {
  constexpr std::size_t kLeastDigits = 32;
  std::string digits(kLeastDigits - std::min(kLeastDigits, 2 * bytes.size()), '0');
  for (const char byte : bytes) AppendFormat(digits, "{0:x2}", {static_cast<std::uint8_t>(byte)});
  return digits;
}

}  // namespace quillmoor
