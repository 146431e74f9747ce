/*
 * Checks file replacement, path screening, MD5, zip archives and the URL loader, mostly on files
 * written into the fixture's folders. All calls answer at once except those of UrlLoader, whose
 * results are read only after Step() has run a frame.
 */
#include "engine/io/file.hpp"

#include "engine/host/folders.hpp"
#include "engine/io/md5.hpp"
#include "engine/io/url_loader.hpp"
#include "engine/io/zip.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

using FileTest = WorldTest;

TEST_F(FileTest, AnAtomicFileShowsNothingUntilItIsCommitted) {
  const auto path = folder / "new/save.dat";
  ReplaceFile(path, "old");
  {
    AtomicFile abandoned(path);
    abandoned.Write("half");
    EXPECT_EQ(ReadFile(path), "old");
  }
  // One entry is left, save.dat itself, so the abandoned write leaves no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "new"), {}), 1);

  ReplaceFile(path, "new");
  EXPECT_EQ(ReadFile(path), "new");
  // The parent here is a regular file, so no folder can be made for the new one.
  EXPECT_THROW(ReplaceFile(path / "below", ""), IoError);
  EXPECT_EQ(TryReadFile(folder), std::nullopt);
}

TEST_F(FileTest, OnlyAWholePartOfTwoDotsClimbs) {
  for (const char* name : {"..", "../a", "a/../b", "a\\..\\b", "a/.."}) EXPECT_TRUE(HasParentPart(name)) << name;
  for (const char* name : {"", "a..b", "..a/b..", "./a", "..."}) EXPECT_FALSE(HasParentPart(name)) << name;
}

TEST_F(FileTest, Md5IsTheSameInPiecesAndFromAFile) {
  Md5 md5;
  md5.Add("a");
  md5.Add("bc");
  EXPECT_EQ(md5.Finish(), "900150983cd24fb0d6963f7d28e17f72");
  // Finish also starts the sum afresh: this is the digest of empty input.
  EXPECT_EQ(md5.Finish(), "d41d8cd98f00b204e9800998ecf8427e");

  ReplaceFile(folder / "million", std::string(1'000'000, 'a'));
  EXPECT_EQ(Md5::OfFile(folder / "million"), "7707d6ae4e027c70eea2a935c2296f21");
  EXPECT_THROW(Md5::OfFile(folder / "absent"), IoError);
}

TEST_F(FileTest, AZipEntryThatFailsItsChecksumIsRefused) {
  ZipWriter writer;
  // Level 0 keeps the text readable in the archive, so that one byte can be changed below without
  // touching the recorded checksum.
  writer.Add("plain.txt", "stored as it is", {.level = 0});
  writer.Add("packed.txt", std::string(100'000, 'z'));
  std::string archive = writer.Finish();
  archive[archive.find("stored")] = 'S';

  ZipReader reader = ZipReader::FromBytes(archive);
  EXPECT_THROW(reader.Read(*reader.Find("plain.txt")), IoError);
  EXPECT_EQ(reader.Read(*reader.Find("packed.txt")), std::string(100'000, 'z'));
}

TEST_F(FileTest, TheUrlLoaderAnswersAFrameLater) {
  ReplaceFile(Folders::Package() + "/app.dat", "\xEF\xBB\xBFtext");
  UrlLoader local("file://" + Folders::Package() + "/app.dat"), inArchive("jar:file:///app.apk!/assets/app.dat");
  UrlLoader absent("file:///no/such/file"), foreign("gopher://localhost/");
  EXPECT_FALSE(local.IsDone() || absent.IsDone());
  Step();

  ASSERT_TRUE(local.IsDone() && inArchive.IsDone() && absent.IsDone() && foreign.IsDone());
  EXPECT_EQ(local.Text(), "text");
  // Bytes keeps the byte order mark that Text drops: 3 + 4 = 7.
  EXPECT_EQ(inArchive.Bytes().size(), 7u);
  EXPECT_EQ(local.Error(), "");
  EXPECT_NE(absent.Error(), "");
  EXPECT_NE(foreign.Error(), "");
}

}  // namespace
}  // namespace engine
