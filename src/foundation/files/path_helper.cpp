#include "foundation/files/path_helper.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor::PathHelper {
namespace {

namespace fs = std::filesystem;

/// What a folder holds, by name, so that every machine sees the same order. A link counts as a file.
struct Listing {
  explicit Listing(const std::string& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      (fs::is_directory(entry.symlink_status()) ? folders : files).push_back(entry.path());
    }
    std::ranges::sort(files);
    std::ranges::sort(folders);
  }

  std::vector<fs::path> files;
  std::vector<fs::path> folders;
};

/// What `path` still lacks to be a URL.
std::string_view FileUrlPrefix(std::string_view path) {
  const auto unlessPresent = [path](std::string_view prefix) { return path.starts_with(prefix) ? "" : prefix; };
  switch (Platform::Kind()) {
    using enum PlatformKind;
    case Linux:
    case MacOS:
    case MacOSEditor:
    case IOS: return unlessPresent("file://");
    case Windows:
    case WindowsEditor: return unlessPresent("file:///");
    case Android: return path.starts_with("jar:file:/") ? "" : unlessPresent("file://");
    default: throw std::runtime_error("CheckLocalPathAvailable not support " + std::string(Platform::Name()));
  }
}

/// Where a file of the tree `source` goes in its copy `target`.
std::string PlaceInCopy(const std::string& file, const std::string& source, const std::string& target) {
  return fs::path(target) / fs::path(file).lexically_relative(source);
}

}  // namespace

char DirectorySeparator() { return Platform::IsWindows() ? '\\' : '/'; }

std::string CombinePathByBuilder(char separator, std::span<const std::string_view> parts) {
  std::string path;
  for (const std::string_view part : parts) {
    if (!path.empty() && !part.empty()) path += separator;
    path += part;
  }
  return path;
}

std::string JoinPath(std::string_view start, char separator, std::span<const std::string_view> parts) {
  std::string path(start);
  for (const std::string_view part : parts) {
    const std::string normalised = FormatPathSeparator(part, '/');
    for (const std::string_view name : Split(normalised, '/')) path = CombinePath(separator, path, name);
  }
  return path;
}

std::string FormatPathSeparator(std::string_view path, char separator) {
  std::string result(path);
  std::ranges::replace_if(result, [](char c) { return c == '/' || c == '\\'; }, separator);
  return result;
}

std::string RelativePath(std::string_view toPath, std::string_view fromPath) {
  const std::string path = FormatPathSeparator(toPath);
  const std::string base = FormatPathSeparator(fromPath) + DirectorySeparator();
  return path.starts_with(base) ? path.substr(base.size()) : path;
}

std::string FormatPathHeader(std::string_view path) {
  if (StartsWithIgnoringCase(path, "http")) return FormatPathSeparator(path, '/');

  std::string url = std::string(FileUrlPrefix(path)).append(path);
  std::ranges::replace(url, '\\', DirectorySeparator());
  return url;
}

std::string ClientRootPath() { return fs::absolute(fs::path(Folders::Package()) / "../").lexically_normal(); }

std::string MakeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

void RemoveFile(const std::string& path) {
  if (!fs::is_directory(path)) fs::remove(path);
}

void CopyFileAndCreateDir(const std::string& source, const std::string& target, bool overwrite) {
  if (const fs::path folder = fs::path(target).parent_path(); !folder.empty()) fs::create_directories(folder);
  fs::copy_file(source, target, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void CopyDirectoryEx(const std::string& source, const std::string& target, bool overwrite,
                     const std::string& searchPattern, SearchOption option) {
  const Listing listing(source);
  for (const fs::path& file : listing.files) {
    if (fnmatch(searchPattern.c_str(), file.filename().c_str(), FNM_NOESCAPE) != 0) continue;
    CopyFileAndCreateDir(file, PlaceInCopy(file, source, target), overwrite);
  }
  if (option == SearchOption::TopDirectoryOnly) return;
  for (const fs::path& folder : listing.folders) {
    CopyDirectoryEx(folder, PlaceInCopy(folder, source, target), overwrite, searchPattern, option);
  }
}

void CopyDirectory(const std::string& source, const std::string& target, const Filter& folderFilter) {
  if (!fs::is_directory(source)) return;
  for (const std::string& file : GetFileList(source, {".meta"})) {
    if (CheckFilter(file, folderFilter)) CopyFileAndCreateDir(file, PlaceInCopy(file, source, target), true);
  }
}

std::vector<std::string> GetFileList(const std::string& folder, const Filter& fileFilter, const Filter& folderFilter) {
  std::vector<std::string> files;
  GetTotalFiles(folder, files, fileFilter, folderFilter);
  return files;
}

void GetTotalFiles(const std::string& folder, std::vector<std::string>& files, const Filter& fileFilter,
                   const Filter& folderFilter) {
  const Listing listing(folder);
  for (const fs::path& file : listing.files) {
    if (CheckFilter(file.native(), fileFilter)) files.push_back(file);
  }
  for (const fs::path& subfolder : listing.folders) {
    if (CheckFilter(subfolder.native(), folderFilter)) GetTotalFiles(subfolder, files, fileFilter, folderFilter);
  }
}

bool CheckFilter(std::string_view path, const Filter& filter) {
  return std::ranges::none_of(filter, [path](const std::string& text) { return path.find(text) != path.npos; });
}

bool CheckExtension(const std::optional<std::vector<std::string>>& extensions, const std::string& path) {
  if (!extensions) return true;
  const std::string name = fs::path(path).filename();
  const std::size_t dot = name.rfind('.');
  return std::ranges::count(*extensions, dot == name.npos ? "" : name.substr(dot + 1)) > 0;
}

void ClearDirectory(const std::string& folder, const std::vector<std::string>& namesToKeep) {
  if (!fs::is_directory(folder)) return;
  try {
    const Listing listing(folder);
    for (const fs::path& file : listing.files) {
      if (std::ranges::count(namesToKeep, file.filename().native()) == 0) fs::remove(file);
    }
    for (const fs::path& subfolder : listing.folders) ClearDirectory(subfolder, namesToKeep);
  } catch (const fs::filesystem_error& error) {
    if (error.code() == std::errc::no_such_file_or_directory) return;
    throw;
  }

  // A folder that still leads to a kept file refuses to go, and a link to the folder is not ours to remove.
  std::error_code ignored;
  if (!fs::is_symlink(folder, ignored)) fs::remove(folder, ignored);
}

std::optional<std::string> SearchRecursively(const std::string& folder, std::string_view fileName) {
  if (std::string path = CombinePath(folder, fileName); fs::is_regular_file(path)) return path;
  const Listing listing(folder);
  for (const fs::path& subfolder : listing.folders) {
    if (auto path = SearchRecursively(subfolder, fileName)) return path;
  }
  return std::nullopt;
}

}  // namespace quillmoor::PathHelper
