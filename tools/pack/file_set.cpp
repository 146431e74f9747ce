/*
 * Moves folder trees between the disk and memory. Reading and writing use the same keys, paths
 * relative to the folder with '/' between the parts, and the stale check in WriteFolder and the
 * prefix search in TakeFolder depend on that form. IsReadWith answers by the same rule for hidden
 * names that ReadFolder applies.
 */
#include "pack/file_set.hpp"

#include <algorithm>
#include <vector>

#include "content/resources/resource_type.hpp"
#include "engine/io/file.hpp"

namespace quillmoor::pack {

namespace fs = std::filesystem;

namespace {

bool IsHidden(const fs::path& name) { return name.string().starts_with('.'); }

}  // namespace

FileSet ReadFolder(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw engine::IoError(folder.string() + " is not a folder");

  FileSet files;
  for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
    if (IsHidden(entry->path().filename())) {
      // Keeps the walk out of a hidden folder; for a hidden file it changes nothing.
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      files[entry->path().lexically_relative(folder).generic_string()] = engine::ReadFile(entry->path());
    }
  }
  return files;
}

void WriteFolder(const FileSet& files, const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& [path, bytes] : files) {
    if (engine::TryReadFile(folder / path) != bytes) engine::ReplaceFile(folder / path, bytes);
  }

  // The folder may be one that holds other packages too, so only its own bundles are looked at.
  if (!fs::is_directory(folder / kPlatformFolder)) return;
  // The paths are collected first, so that the folder does not change while it is being listed.
  std::vector<fs::path> stale;
  for (const fs::path& path : fs::directory_iterator(folder / kPlatformFolder)) {
    const bool packed = files.contains(path.lexically_relative(folder).generic_string());
    if (!packed && path.extension() == ".assetbundle") stale.push_back(path);
  }
  for (const fs::path& path : stale) fs::remove(path);
}

bool IsReadWith(const fs::path& folder, const fs::path& outer) {
  const auto resolved = [](const fs::path& path) { return fs::weakly_canonical(fs::absolute(path)); };
  const fs::path way = resolved(folder).lexically_relative(resolved(outer));
  // With "/game" as `outer`, "/game/out" gives "out" and is read, while "/game/.cache/out" and
  // "/other" are not.
  return way == "." || std::ranges::none_of(way, IsHidden);  // A step up, "..", counts as hidden.
}

FileSet TakeFolder(FileSet& files, const std::string& folder) {
  const std::string prefix = folder + "/";
  FileSet taken;
  // The keys are sorted, so those with the prefix stand side by side. The slash in the prefix
  // keeps "config2/a.json" out of "config".
  for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix);) {
    taken[file->first.substr(prefix.size())] = std::move(file->second);
    file = files.erase(file);
  }
  return taken;
}

}  // namespace quillmoor::pack
