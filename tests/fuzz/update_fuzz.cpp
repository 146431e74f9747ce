#include <cstdint>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "update/mode_launcher.hpp"

namespace {

using namespace quillmoor;

/// Every name stays inside its folder, and the list reads back as it was saved.
void TryAsFileList(const std::string& input) {
  AssetsList list, saved;
  list.Read(input);
  for (const AssetsList::AssetInfo& info : list.assets()) {
    const std::filesystem::path joined = (std::filesystem::path("/root") / info.fname).lexically_normal();
    if (!joined.native().starts_with("/root/")) std::abort();
  }
  saved.Read("\n" + list.ToString());
  if (saved.assets() != list.assets()) std::abort();
}

/// A record that is accepted keeps the mark of an unfinished download when it is saved.
void TryAsVersionRecord(const std::string& input) {
  VersionFile record, saved;
  try {
    record.Read(input);
    record.SetIncompleted(true);
    saved.Read(record.ToString());
  } catch (const FormatError&) {
    return;
  }
  if (!saved.Incompleted()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetConsoleOutput(false);
  const std::string input(reinterpret_cast<const char*>(data), size);
  TryAsFileList(input);
  TryAsVersionRecord(input);
  ModeLauncher().ReadServerAnswer("", input);
  return 0;
}
