// Whatever an archive holds, unpacking it must not crash, make a link or touch anything outside the target folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/zip.hpp"
#include "foundation/files/zip_helper.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/text_util.hpp"
#include "support/temp_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

/// Deep enough that the climbing which a fuzzer finds ends where it can be seen.
const fs::path kTarget = "1/2/3/4/5/6/7/8";

void UnpackAndCheck(std::string_view archive) {
  static const TempFolder temp;
  const fs::path box = temp / "box";
  std::ofstream(temp / "in.zip", std::ios::binary) << archive;
  fs::create_directories(box / kTarget);

  ZipHelper::UnZip(temp / "in.zip", box / kTarget);

  fs::path level = box;
  for (const fs::path& step : kTarget) {
    for (const auto& entry : fs::directory_iterator(level)) {
      if (entry.path().filename() != step) std::abort();
    }
    level /= step;
  }
  for (const auto& entry : fs::recursive_directory_iterator(level)) {
    if (entry.is_symlink()) std::abort();
  }
  fs::remove_all(level);
}

/// Random bytes are seldom an archive, so each input is also made into one: its lines are the entries' names.
std::string ArchiveNaming(std::string_view names) {
  ZipWriter writer;
  for (const std::string_view name : Split(names.substr(0, 256), '\n')) {
    // Were the check ever broken, an absolute name would write outside the box, so those are left to the unit test.
    if (!name.starts_with('/') && !name.starts_with('\\')) writer.Add(std::string(name), name, {.level = 0});
  }
  return writer.Finish();
}

/// A sound archive with bytes overwritten: the input is pairs of a place and a value.
std::string DamagedArchive(std::string_view edits) {
  static const std::string sound = [] {
    ZipWriter writer;
    writer.Add("a/", "");
    writer.Add("a/../b", "squeeze me, squeeze me, squeeze me");
    return writer.Finish();
  }();
  std::string archive = sound;
  for (; edits.size() >= 2; edits.remove_prefix(2))
    archive[static_cast<std::uint8_t>(edits[0]) % archive.size()] = edits[1];
  return archive;
}

}  // namespace
}  // namespace quillmoor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  quillmoor::UnpackAndCheck(input);
  quillmoor::UnpackAndCheck(quillmoor::ArchiveNaming(input));
  quillmoor::UnpackAndCheck(quillmoor::DamagedArchive(input));
  return 0;
}
