/*
 * Checks the static text, file and archive helpers of UtilEx, UIUtils and CommonExtern by calling
 * them directly and comparing the results with literals. Cases that need files work in a temporary
 * folder of their own. What a helper reports instead of returning is read from the fixture's
 * captured log.
 */
#include "foundation/util/util_ex.hpp"

#include "engine/core/json.hpp"
#include "engine/io/url_loader.hpp"
#include "foundation/files/file_util.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

using Utilities = WorldTest;

TEST_F(Utilities, NumbersBecomeTexts) {
  EXPECT_EQ(UtilEx::ConvertIntToStringNoGC_0_To_100(-5), "0");
  EXPECT_EQ(UtilEx::ConvertIntToStringNoGC_x0_To_x100(250), "x100");
  EXPECT_EQ(UtilEx::ConvertIntToStringNoGC_0P_To_100P(42), "42%");
  // Bytes become lowercase digits, padded on the left to 32: two bytes give 4 digits after 28
  // zeros.
  EXPECT_EQ(UtilEx::toHexString("\x0A\xFF"), std::string(28, '0') + "0aff");
  EXPECT_EQ(UtilEx::FormatVector3({1.0f, 0.1f, -2.5f}), "1,0.1,-2.5");

  // The unit is chosen before rounding, so 1023.999 stays in bytes and prints as 1024.00B. PB is
  // the largest unit, which is why 2^60 bytes give 1024 of it.
  const std::pair<double, const char*> sizes[] = {
      {0, "0.00B"}, {1023.999, "1024.00B"}, {1536, "1.50KB"}, {1048576, "1.00MB"}, {0x1p60, "1024.00PB"}};
  for (const auto& [size, text] : sizes) EXPECT_EQ(UIUtils::HumanReadableSize(size), text);
}

TEST_F(Utilities, TextsAreJoinedParsedAndDecoded) {
  EXPECT_EQ(UtilEx::CombineUrl("http://root/", "/a/", std::string("b")), "http://root/a/b");
  // Empty parts add no slash, but a lone slash leaves an empty segment between a and b.
  EXPECT_EQ(UtilEx::CombineUrl("", "a", "", "/", "b"), "a//b");
  EXPECT_EQ(UtilEx::RemoveClonePostfix("Orc(Clone)(Clone)2"), "Orc2");

  // A missing y or z takes the value of x, so 1;2 ends in 1, and a fourth number is ignored.
  const std::pair<const char*, Vector3> vectors[] = {
      {"", {}}, {"2", {2, 2, 2}}, {"1;2", {1, 2, 1}}, {"1;2;3;4", {1, 2, 3}}};
  for (const auto& [text, vector] : vectors) EXPECT_EQ(UtilEx::ParseVector3(text, ';'), vector) << text;
  EXPECT_THROW(UtilEx::ParseVector3("1;x", ';'), FormatError);

  // The explicit length 6 keeps the zero bytes in the view; offset and length count bytes, so 2
  // and 4 pick E9 00 21 00.
  EXPECT_EQ(CommonExtern::GetSubString(std::string_view("..\xE9\0!\0", 6), 2, 4, "UTF-16LE"), "é!");
  EXPECT_EQ(CommonExtern::GetSubString("a\xFF"
                                       "b",
                                       0, 3),
            "a\uFFFDb");
  EXPECT_THROW(CommonExtern::GetSubString("abc", 2, 2), std::out_of_range);
}

TEST_F(Utilities, XmlAttributesBecomeJson) {
  const auto json = UtilEx::XmlToJson(R"(<?xml version="1.0"?>
      <root ignored="1">
        <version code="1" name="old"/>
        <files> <file path="a"/> <file path="b" size="2"/> </files>
        <other code="3"></other>
      </root>)");
  // The second code replaces the value but keeps the first one's place.
  EXPECT_EQ(ToJson(json), R"({"code":"3","name":"old","files":[{"path":"a"},{"path":"b","size":"2"}]})");
  EXPECT_THROW(UtilEx::XmlToJson("<root><open></root>"), FormatError);
}

TEST_F(Utilities, LongJsonIsLoggedInPiecesAndOnlyAtTheLogLevel) {
  UtilEx::PrintJsonObject("none", nullptr);
  UtilEx::PrintJsonObject("short", NewJsonObject({{"a", 1}}));
  // Six characters before the text and two after it make 25,000, which splits into 10,000, 10,000
  // and 5,000.
  UtilEx::PrintJsonObject("long", NewJsonObject({{"a", std::string(24'992, 'x')}}));
  Log::SetFilter(LogLevel::Warning);
  UtilEx::PrintJsonObject("unheard", nullptr);

  EXPECT_THAT(
      log.TakeAll(),
      ElementsAre("none", R"(short:{"a":1})", "long, too large, split 3 parts:", StartsWith(R"(----[PART01]:{"a":"x)"),
                  "----[PART02]:" + std::string(10'000, 'x'), "----[PART03]:" + std::string(4998, 'x') + "\"}"));
}

TEST_F(Utilities, MissingFilesGiveNeutralAnswers) {
  const TempFolder temp;
  const std::string file = temp.Write("abc", "abc");
  EXPECT_EQ(UtilEx::MD5File(file), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(UtilEx::GetFileSize(file), 3);
  EXPECT_EQ(UtilEx::MD5File(temp / "missing"), "");
  EXPECT_EQ(UtilEx::GetFileSize(temp / "missing"), 0);

  UrlLoader found("file://" + file), missing("file://" + temp / "missing");
  EXPECT_TRUE(CommonExtern::WaitForRequest(found));
  EXPECT_FALSE(CommonExtern::WaitForRequest(missing));

  UtilEx::ZipFile(file, temp / "a.zip");
  EXPECT_EQ(UtilEx::Entry2Buffer(temp / "a.zip", "abc"), "abc");
  // A failed packing also removes the archive that the earlier call made.
  UtilEx::ZipFile(temp / "missing", temp / "a.zip");
  EXPECT_FALSE(std::filesystem::exists(temp / "a.zip"));
}

TEST_F(Utilities, ArchiverGetsEachPathAsOneArgument) {
  const TempFolder temp;
  setenv("PATH", temp.Path().c_str(), true);
  UtilEx::SevenZipFolder("folder", "out.7z");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Cannot run the archiver 7z")));

  // printf repeats its format for each argument, so the brackets show where one ends.
  const std::string archiver = temp.Write("7z", "#!/bin/sh\nprintf '<%s>' \"$@\" > \"$0.arguments\"\n");
  std::filesystem::permissions(archiver, std::filesystem::perms::owner_all);
  UtilEx::SevenZipFolder("my folder", "-sdel");
  // The two dashes end the options, so an archive named -sdel is not read as a switch.
  EXPECT_EQ(ReadFile(archiver + ".arguments"), "<a><--><-sdel><my folder>");
}

}  // namespace
}  // namespace quillmoor
