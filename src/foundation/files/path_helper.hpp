#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Builds paths and loader URLs, and copies, lists and clears folders. It keeps no state, so any thread may use it.
/// File-system errors are thrown as std::filesystem::filesystem_error. No walk enters a linked folder.
namespace quillmoor::PathHelper {

/// Texts that exclude every path in which one of them occurs.
using Filter = std::vector<std::string>;

enum class SearchOption { TopDirectoryOnly, AllDirectories };

/// '\' on Windows, '/' everywhere else.
char DirectorySeparator();

/// Joins the parts that are not empty. Separators inside the parts stay, so "a/" and "b" give "a//b".
std::string CombinePathByBuilder(char separator, std::span<const std::string_view> parts);

template <std::convertible_to<std::string_view>... Parts>
std::string CombinePath(char separator, const Parts&... parts) {
  return CombinePathByBuilder(separator, std::initializer_list<std::string_view>{parts...});
}

template <std::convertible_to<std::string_view>... Parts>
std::string CombinePath(const Parts&... parts) {
  return CombinePath(DirectorySeparator(), parts...);
}

/// Appends the parts to `start` with exactly one separator between names. `start`, often a URL, is left as it is.
std::string JoinPath(std::string_view start, char separator, std::span<const std::string_view> parts);

template <std::convertible_to<std::string_view>... Parts>
std::string JoinPath(std::string_view start, char separator, const Parts&... parts) {
  return JoinPath(start, separator, std::initializer_list<std::string_view>{parts...});
}

template <std::convertible_to<std::string_view>... Parts>
std::string JoinPath(std::string_view start, const Parts&... parts) {
  return JoinPath(start, DirectorySeparator(), parts...);
}

/// The path with both kinds of slash replaced by `separator`.
std::string FormatPathSeparator(std::string_view path, char separator = DirectorySeparator());

/// `toPath` without its leading folder `fromPath`; all of it when it lies elsewhere.
std::string RelativePath(std::string_view toPath, std::string_view fromPath);

/// The URL under which the URL loader finds a local path on this platform. A web address only has its slashes mended.
std::string FormatPathHeader(std::string_view path);

/// The folder that holds the package folder, as an absolute path ending in a separator.
std::string ClientRootPath();

/// Creates the folder and its missing parents, and returns `path`.
std::string MakeFolder(const std::string& path);

/// Deletes the file if there is one.
void RemoveFile(const std::string& path);

/// Without `overwrite`, an existing target is an error.
void CopyFileAndCreateDir(const std::string& source, const std::string& target, bool overwrite);

/// Copies the files whose names match `searchPattern`, in which '*' and '?' are wildcards.
void CopyDirectoryEx(const std::string& source, const std::string& target, bool overwrite,
                     const std::string& searchPattern, SearchOption option);

/// Copies a tree over `target`, leaving out ".meta" files. A missing source is no error.
void CopyDirectory(const std::string& source, const std::string& target, const Filter& folderFilter = {});

/// Every file below `folder`: a folder's own files, by name, and then those of its subfolders.
std::vector<std::string> GetFileList(const std::string& folder, const Filter& fileFilter = {},
                                     const Filter& folderFilter = {});

/// Like GetFileList, but appends to `files`.
void GetTotalFiles(const std::string& folder, std::vector<std::string>& files, const Filter& fileFilter = {},
                   const Filter& folderFilter = {});

inline void CreateFileList(const std::string& folder, std::vector<std::string>& files, const Filter& fileFilter = {},
                           const Filter& folderFilter = {}) {
  GetTotalFiles(folder, files, fileFilter, folderFilter);
}

/// True when the filter lets the path through.
bool CheckFilter(std::string_view path, const Filter& filter);

/// True when the path's extension, without the dot, is in the list, or when there is no list.
bool CheckExtension(const std::optional<std::vector<std::string>>& extensions, const std::string& path);

/// Deletes a tree, except the files with one of the given names and the folders that lead to them.
void ClearDirectory(const std::string& folder, const std::vector<std::string>& namesToKeep = {});

/// The path of the first file of that name in `folder` or below it.
std::optional<std::string> SearchRecursively(const std::string& folder, std::string_view fileName);

}  // namespace quillmoor::PathHelper
