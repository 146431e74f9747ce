/*
 * Packs and unpacks archives in a temporary folder and compares names, bytes and results on disk.
 * The fixture writes small archives through ZipWriter, so ZipHelper can be given entry names of
 * any shape, and reads names back through ZipReader. Failures are expected as false or as no
 * value, not as exceptions.
 */
#include "foundation/files/zip_helper.hpp"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/io/zip.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/prelude.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Zip : public testing::Test {
 protected:
  static std::vector<std::string> NamesIn(const std::string& archive) {
    std::vector<std::string> names;
    const ZipReader reader = ZipReader::FromFile(archive);
    for (const ZipEntry& entry : reader.Entries()) names.push_back(entry.name);
    return names;
  }

  // Level 0 stores the content uncompressed, which lets a test find and change it in the raw
  // bytes. Each call replaces in.zip.
  std::string ArchiveOf(const std::vector<std::string>& names) const {
    ZipWriter writer;
    for (const std::string& name : names) writer.Add(name, "content", {.level = 0});
    return temp.Write("in.zip", writer.Finish());
  }

  TempFolder temp;
};

TEST_F(Zip, PackingAFolderLeavesOutOnlyTheArchiveItself) {
  // The old archive lies inside the packed folder; out.zip.txt only shares the beginning of its
  // name and must stay.
  for (const char* name : {"data/out.zip.txt", "data/metadata/y.bin", "data/out.zip"}) temp.Write(name, "old");
  const std::string archive = temp / "data/out.zip";

  ASSERT_TRUE(ZipHelper::ZipDirectory(temp / "data", archive, false));
  EXPECT_THAT(NamesIn(archive), ElementsAre("out.zip.txt", "metadata/y.bin"));
  // With true, entries start with the folder's own name, even though the path ends in a slash.
  ASSERT_TRUE(ZipHelper::ZipDirectory(temp / "data/", archive, true));
  EXPECT_THAT(NamesIn(archive), ElementsAre("data/out.zip.txt", "data/metadata/y.bin"));
  EXPECT_FALSE(ZipHelper::ZipDirectory(temp / "missing", archive, true));
}

TEST_F(Zip, ProtectedFileComesBackAndCountsItsBytesPastFourGigabytes) {
  const std::string content(5000, 'q');
  ASSERT_TRUE(ZipHelper::ZipFile(temp.Write("deep/a.bin", content), temp / "a.zip", "secret"));

  // The count is added to, not reset: 4,294,967,000 + 5,000 passes 2^32, where 32 bits would wrap
  // to 4,704.
  ZipHelper::Progress written = 4'294'967'000;
  ASSERT_TRUE(ZipHelper::UnZip(temp / "a.zip", temp / "out", "secret", &written));
  EXPECT_EQ(ReadFile(temp / "out/a.bin"), content);
  EXPECT_EQ(written, 4'294'972'000);
  EXPECT_EQ(ZipHelper::Entry2Buffer(temp / "a.zip", "a.bin", "secret"), content);
  EXPECT_FALSE(ZipHelper::UnZip(temp / "a.zip", temp / "out", "wrong"));
  EXPECT_FALSE(ZipHelper::ZipFile(temp / "missing", temp / "b.zip"));
}

TEST_F(Zip, EntriesThatClimbOutStopTheUnpacking) {
  // The names cover both separators, a detour through a, a sibling whose path begins with the text
  // of out, a folder entry and an absolute path.
  for (const std::string& name : {std::string("../evil"), std::string("a/../../evil"), std::string("..\\evil"),
                                  std::string("../out2/evil"), std::string("../evil/"), temp / "evil"}) {
    EXPECT_FALSE(ZipHelper::UnZip(ArchiveOf({name, "later"}), temp / "out")) << name;
    // The harmless entry after the bad one is not written either.
    EXPECT_THAT(PathHelper::GetFileList(temp.Path()), ElementsAre(temp / "in.zip")) << name;
    EXPECT_FALSE(std::filesystem::exists(temp / "evil")) << name;
  }

  // These stay inside: a/../b resolves to b, and ..c is an ordinary name.
  EXPECT_TRUE(ZipHelper::UnZip(ArchiveOf({"empty\\", "a/../b", "..c", "d\\e"}), temp / "out"));
  EXPECT_THAT(PathHelper::GetFileList(temp / "out"), ElementsAre(temp / "out/..c", temp / "out/b", temp / "out/d/e"));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "out/empty"));
}

TEST_F(Zip, DamageAndAbsenceAreReportedAsFailures) {
  std::string bytes = ReadFile(ArchiveOf({"a"}));
  bytes[bytes.find("content")] = 'X';
  const std::string damaged = temp.Write("damaged.zip", bytes);
  EXPECT_FALSE(ZipHelper::UnZip(damaged, temp / "out"));
  EXPECT_FALSE(ZipHelper::UnZip(temp / "missing.zip", temp / "out"));

  LogCapture log;
  // in.zip still holds only a, so b names an absent entry.
  for (const auto& [archive, entry] : {std::pair(damaged, "a"), {temp / "in.zip", "b"}, {temp / "missing.zip", "a"}}) {
    EXPECT_EQ(ZipHelper::Entry2Buffer(archive, entry), std::nullopt);
    EXPECT_THAT(log.TakeAll(), ElementsAre(StartsWith("Entry2Buffer Get Error: ")));
  }
}

}  // namespace
}  // namespace quillmoor
