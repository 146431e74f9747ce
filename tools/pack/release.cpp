/*
 * Derives from a package's bundles the file list, version record and archive that content updates
 * rely on. The time stamp is chosen against the target folder while that still holds the earlier
 * output; the content is then described, and the archive is built from that description. The
 * minimal variant is cut from a copy and described anew.
 */
#include "pack/release.hpp"

#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "content/resources/asset_bundle_manifest_ex.hpp"
#include "content/resources/resource_type.hpp"
#include "engine/assets/bundle_file.hpp"
#include "engine/host/application.hpp"
#include "engine/io/md5.hpp"
#include "engine/io/zip.hpp"
#include "foundation/util/util_ex.hpp"
#include "framework/app_data.hpp"
#include "update/assets_list.hpp"
#include "update/version_file.hpp"

namespace quillmoor::pack {
namespace {

// An empty name gives the folder and its slash, the prefix that IsDownloadable tests; the slash
// keeps out a folder whose name merely begins the same.
std::string BundlePath(std::string_view name) { return Format("{0}/{1}", kPlatformFolder, name); }

/// The client reads all other files from its package only.
bool IsDownloadable(const std::string& path) { return path.starts_with(BundlePath("")); }

AssetsList::AssetInfo EntryOf(const std::string& path, const std::string& bytes) {
  return {path, std::ssize(bytes), Md5::Of(bytes)};
}

std::string FileListOf(const FileSet& package) {
  AssetsList list;
  for (const auto& [path, bytes] : package) {
    if (IsDownloadable(path)) list.Set(EntryOf(path, bytes));
  }
  return list.ToString();
}

std::string VersionRecordOf(const FileSet& package, int timestamp, PackageSizeMode mode) {
  pugi::xml_document document;
  pugi::xml_node version = document.append_child("Content").append_child("Version");
  version.append_attribute("TimeStamp") = timestamp;
  version.append_attribute("MainVersion") = Application::Version().c_str();
  version.append_attribute("PackageMode") = static_cast<int>(mode);
  // Without this file, or a language in it, the attribute is left out.
  if (const auto file = package.find(AppData::FILE_NAME); file != package.end()) {
    if (const auto language = AppData::Parse(file->second, true)->lang) {
      version.append_attribute("Lang") = language->c_str();
    }
  }

  std::ostringstream text;
  document.save(text, "  ");
  return text.str();
}

void CollectWithDependencies(const FileSet& package, const std::string& bundleName, std::set<std::string>& paths) {
  const auto file = package.find(BundlePath(bundleName));
  if (file == package.end()) throw IoError("A minimal package needs the bundle " + bundleName);
  // The path is entered before its dependencies are followed, so a shared bundle is decoded once
  // and a cycle ends. Paths that the caller entered beforehand count as done.
  if (!paths.insert(file->first).second) return;
  for (const std::string& dependency : BundleFile::Decode(file->second).Dependencies()) {
    CollectWithDependencies(package, dependency, paths);
  }
}

}  // namespace

int NextTimestamp(const FileSet& package, const std::filesystem::path& folder) {
  const auto now = static_cast<int>(UtilEx::GetEPoch());
  VersionFile previous;
  try {
    previous.Read(TryReadFile(folder / Const::UpdateVersionFile).value_or(""));
  } catch (const FormatError&) {
    return now;
  }

  const auto stamp = static_cast<int>(previous.timestamp);
  // A missing list compares unequal and so counts as a change; files outside the platform folder
  // do not count.
  const bool unchanged = TryReadFile(folder / Const::updateFileListName) == FileListOf(package) &&
                         previous.mainVersion == Application::Version();
  // For changed content, a stored stamp of 500 and a clock at 480 give 501; a clock at 600 gives
  // 600.
  return unchanged ? stamp : std::max(now, stamp + 1);
}

void DescribeContent(FileSet& package, int timestamp, PackageSizeMode mode) {
  package[Const::updateFileListName] = FileListOf(package);
  package[Const::UpdateVersionFile] = VersionRecordOf(package, timestamp, mode);
}

void AddArchive(FileSet& package) {
  ZipWriter archive;
  for (const auto& [path, bytes] : package) {
    if (IsDownloadable(path)) archive.Add(path, bytes, {.level = 0});  // Bundles are compressed already.
  }
  // The record comes last, so that an unzip that breaks off has not yet claimed the new content.
  for (const char* name : {Const::updateFileListName, Const::UpdateVersionFile}) archive.Add(name, package.at(name));

  AssetsList record;
  // The assignment yields the stored bytes, so size and MD5 describe the very archive in the
  // package.
  record.Set(EntryOf(Const::assetsZipName, package[Const::assetsZipName] = archive.Finish()));
  package[Const::assetsZipInfoFileName] = record.ToString();
}

FileSet MakeMinimalPackage(FileSet package, int timestamp) {
  std::set<std::string> needed = {BundlePath(kPlatformFolder), BundlePath(AssetBundleManifestEx::BUNDLE_FILE_NAME)};
  CollectWithDependencies(package, BundleFileName(EnumName(ResourceType::UI), "UILauncher"), needed);
  std::erase_if(package, [&](const auto& file) { return IsDownloadable(file.first) && !needed.contains(file.first); });
  package.erase(Const::assetsZipName);
  package.erase(Const::assetsZipInfoFileName);
  // Has to follow the removal, because the list is made from the bundles still present; it
  // replaces the full package's description.
  DescribeContent(package, timestamp, PackageSizeMode::Minimal);
  return package;
}

}  // namespace quillmoor::pack
