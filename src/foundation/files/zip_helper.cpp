#include "foundation/files/zip_helper.hpp"

#include <ctime>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/zip.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::ZipHelper {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkSize = 2048;

/// Runs `work`, turning input and output errors into false.
template <class Work>
bool Attempt(Work work) {
  try {
    work();
    return true;
  } catch (const IoError&) {
    return false;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

void AddFile(ZipWriter& archive, const std::string& name, const fs::path& file, const std::string& password) {
  archive.Add(name, ReadFile(file), {.level = 9, .password = password, .time = std::time(nullptr)});
}

fs::path OwnName(const fs::path& folder) {
  return (fs::absolute(folder) / "").lexically_normal().parent_path().filename();
}

/// The entry's place relative to the target folder, with no ".." left in it; a folder ends in a separator.
fs::path SafePlace(const ZipEntry& entry) {
  const fs::path place = fs::path(PathHelper::FormatPathSeparator(entry.name, '/')).lexically_normal();
  // The system would cut a name at a NUL, and then see other parts than those checked here.
  if (place.has_root_path() || *place.begin() == ".." || entry.name.find('\0') != entry.name.npos) {
    throw IoError("the zip entry " + entry.name + " lies outside the target folder");
  }
  return place;
}

void Extract(ZipReader& archive, const ZipEntry& entry, const fs::path& path, const std::string& password,
             Progress* proc) {
  // The game runs from these files, so one that is cut short or damaged must never take a good one's place.
  AtomicFile file(path);
  const auto write = [&](std::string_view chunk) {
    file.Write(chunk);
    if (proc) *proc += std::ssize(chunk);
  };
  archive.ReadChunks(entry, kChunkSize, write, password);
  file.Commit();
}

}  // namespace

bool ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password) {
  return Attempt([&] {
    ZipWriter archive;
    AddFile(archive, fs::path(fileToZip).filename(), fileToZip, password);
    ReplaceFile(zipedFile, archive.Finish());
  });
}

bool ZipDirectory(const std::string& folderToZip, const std::string& zipedFile, bool includeRoot,
                  const std::string& password) {
  return Attempt([&] {
    const fs::path root = includeRoot ? OwnName(folderToZip) : fs::path();
    ZipWriter archive;
    for (const fs::path file : PathHelper::GetFileList(folderToZip)) {
      if (std::error_code noArchiveYet; fs::equivalent(file, zipedFile, noArchiveYet)) continue;
      AddFile(archive, (root / file.lexically_relative(folderToZip)).generic_string(), file, password);
    }
    ReplaceFile(zipedFile, archive.Finish());
  });
}

bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password,
           Progress* proc) {
  return Attempt([&] {
    ZipReader archive = ZipReader::FromFile(fileToUnZip);
    fs::create_directories(zipedFolder);
    for (const ZipEntry& entry : archive.Entries()) {
      if (entry.name.empty()) continue;
      const fs::path path = zipedFolder / SafePlace(entry);
      if (entry.name.ends_with('/') || entry.name.ends_with('\\')) {
        fs::create_directories(path);
      } else {
        Extract(archive, entry, path, password, proc);
      }
    }
  });
}

std::optional<std::string> Entry2Buffer(const std::string& zipArchive, std::string_view entry,
                                        const std::string& password) {
  try {
    ZipReader archive = ZipReader::FromFile(zipArchive);
    const ZipEntry* found = archive.Find(entry);
    if (!found) throw IoError(Format("{0} has no entry {1}", zipArchive, entry));
    return archive.Read(*found, password);
  } catch (const IoError& error) {
    Log::Error("Entry2Buffer Get Error: {0}", error);
    return std::nullopt;
  }
}

}  // namespace quillmoor::ZipHelper
