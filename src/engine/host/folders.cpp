/*
 * Keeps the four folder paths in one static and derives two of them: the application folder from
 * the package, the writable one from the profile. The getters return references into that static,
 * so a later set shows through a reference taken earlier.
 */
#include "engine/host/folders.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/io/file.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Paths {
  std::string package, application, profile, writable;
};

Paths& GetPaths() {
  static Paths paths;
  return paths;
}

fs::path Normalized(const std::string& folder) {
  const fs::path path = fs::absolute(folder).lexically_normal();
  // A trailing separator leaves an empty file name. Dropping it turns "/opt/game/data/" into
  // "/opt/game/data", whose parent is then "/opt/game".
  return path.has_filename() ? path : path.parent_path();
}

}  // namespace

const std::string& Folders::Package() { return GetPaths().package; }
const std::string& Folders::Application() { return GetPaths().application; }
const std::string& Folders::Profile() { return GetPaths().profile; }
const std::string& Folders::Writable() { return GetPaths().writable; }

void Folders::SetPackage(const std::string& folder) {
  const fs::path package = Normalized(folder);
  GetPaths().package = package;
  GetPaths().application = package.parent_path();
}

void Folders::SetProfile(const std::string& folder) {
  const fs::path profile = Normalized(folder);
  const fs::path writable = profile / "quillmoor-content";
  std::error_code error;
  fs::create_directories(writable, error);
  if (error) throw IoError("cannot create " + writable.string() + ": " + error.message());
  // Both paths change only after the folders exist, so a failure keeps the previous ones.
  GetPaths().profile = profile;
  GetPaths().writable = writable;
}

std::string Folders::DefaultProfile() {
  // A relative XDG_DATA_HOME is passed over in favour of HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "quillmoor";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/quillmoor";
  throw IoError("neither XDG_DATA_HOME nor HOME is set, so there is no default profile folder");
}

}  // namespace engine
