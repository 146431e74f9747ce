/*
 * Checks the records an update relies on: the list of files, the version record, the marker that
 * overrides the package mode, and the time stamp that packing gives. Text or files go in, and the
 * fields, the rewritten text or the logged errors are compared.
 */
#include "engine/host/folders.hpp"
#include "pack/release.hpp"
#include "support/world_test.hpp"
#include "update/mode_launcher.hpp"

namespace quillmoor {
namespace {

using namespace testing;
using namespace std::string_literals;
using RecordsTest = WorldTest;

TEST_F(RecordsTest, FileListKeepsFirstPlacesAndSkipsMalformedLines) {
  AssetsList list;
  // The `s` suffix keeps the NUL inside `n\0ul`, where a plain literal would end. Six lines count
  // as errors, the empty one does not, and `a..b` passes since its dots are no path step. The
  // second `b` replaces the first in its place.
  list.Read("b|1|aa\r\n\ntwo|fields\na|2|bb\nc|x|cc\n|1|dd\nn\0ul|1|ee\nx/../y|1|ff\n\\abs|1|gg\nb|3|hh\na..b|4|ii"s);
  EXPECT_EQ(list.ToString(), "b|3|hh\na|2|bb\na..b|4|ii\n");
  EXPECT_EQ(log.Take("filelist data error"), 6);
}

TEST_F(RecordsTest, VersionRecordIsAFlatSetOfAttributesWithDefaults) {
  VersionFile record;
  record.Read(R"(<V><A TimeStamp="1" MainVersion="1.2"/><B TimeStamp="-7"/><C Lang="xx"><D/></C></V>)");
  EXPECT_EQ(record.timestamp, -7);
  EXPECT_EQ(record.mainVersion, "1.2");
  EXPECT_EQ(record.packageMode, PackageSizeMode::Full);
  EXPECT_EQ(record.language, std::nullopt);
  EXPECT_FALSE(record.Incompleted());

  // In turn: no stamp, no version, a stamp one above the largest int, a mark that is no boolean,
  // and broken markup. None of them may touch what was read before.
  for (const char* attributes : {R"(MainVersion="1")", R"(TimeStamp="1")", R"(TimeStamp="2147483648" MainVersion="1")",
                                 R"(TimeStamp="1" MainVersion="1" Incomplete="maybe")", "<"}) {
    EXPECT_THROW(record.Read(Format("<V><A {0}/></V>", attributes)), FormatError) << attributes;
  }
  EXPECT_EQ(record.timestamp, -7);
}

TEST_F(RecordsTest, IncompleteMarkIsReadBackWhereverTheRecordHadOne) {
  for (const char* children :
       {R"(<A TimeStamp="1" MainVersion="1"/>)", R"(<A TimeStamp="1"/><B MainVersion="1" Incomplete="false"/>)",
        R"(<A><X/></A><B TimeStamp="1" MainVersion="1"/>)"}) {
    VersionFile record, saved;
    record.Read(Format("<V>{0}</V>", children));
    // The mark shows only in the text that is written, while the object goes on answering with
    // what it read.
    record.SetIncompleted(true);
    EXPECT_FALSE(record.Incompleted());
    saved.Read(record.ToString());
    EXPECT_TRUE(saved.Incompleted()) << children;
  }
}

TEST_F(RecordsTest, TempModeMarkerWinsUnlessItIsNoNumber) {
  const std::string marker = Folders::Writable() + "/tempMode";
  ReplaceFile(marker, " 2\n");
  EXPECT_EQ(ModeLauncher::GetModeLauncher(nullptr, PackageSizeMode::Full)->mode, PackageSizeMode::Minimal);
  ReplaceFile(marker, "two");
  EXPECT_EQ(ModeLauncher::GetModeLauncher(nullptr, PackageSizeMode::OBB)->mode, PackageSizeMode::OBB);
}

TEST_F(RecordsTest, PackerRaisesTheTimeStampOnlyWhenABundleChanges) {
  constexpr int kFuture = 2'100'000'000;
  pack::FileSet package = {{"android/a", "abc"}, {"settings.yaml", ""}};
  pack::DescribeContent(package, kFuture);
  EXPECT_EQ(package["filelist.txt"], "android/a|3|900150983cd24fb0d6963f7d28e17f72\n");
  pack::WriteFolder(package, folder / "out");

  EXPECT_EQ(pack::NextTimestamp(package, folder / "out"), kFuture);
  package["android/a"] = "abd";
  // "abd" is as long as "abc", so only the checksum can tell them apart.
  EXPECT_EQ(pack::NextTimestamp(package, folder / "out"), kFuture + 1);
}

}  // namespace
}  // namespace quillmoor
