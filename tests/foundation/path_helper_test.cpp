/*
 * Tests the path and folder helpers: joining and trimming path text, building loader addresses for
 * each platform, and listing, copying and clearing real trees in a temporary folder. Text helpers
 * are compared with literal results. The tree tests write a few small files, run a helper and list
 * what is left with GetFileList, whose filters are themselves checked first.
 */
#include "foundation/files/path_helper.hpp"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/host/platform.hpp"
#include "foundation/prelude.hpp"
#include "support/temp_folder.hpp"

namespace quillmoor {
namespace {

using namespace PathHelper;
using testing::ElementsAre;
namespace fs = std::filesystem;

// Cuts the folder off each listed file, so that expectations do not depend on where the temporary
// folder lies.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& file : GetFileList(folder)) names.push_back(RelativePath(file, folder));
  return names;
}

TEST(PathHelper, JoinsAndSplitsPaths) {
  EXPECT_EQ(CombinePath("", "a", "", std::string("b")), "a/b");
  // With a separator of its own, a part keeps its trailing slash.
  EXPECT_EQ(CombinePath('|', "a/", "b"), "a/|b");
  // The first part is left as given, backslash included; later parts are converted and lose their
  // outer slashes.
  EXPECT_EQ(JoinPath("root\\x", "c\\d", "/e/"), "root\\x/c/d/e");
  EXPECT_EQ(RelativePath("a/data/x", "a"), "data/x");
  // A folder name that is not at the start is not removed, though the slashes are still converted.
  EXPECT_EQ(RelativePath("b\\a\\x", "a"), "b/a/x");

  const std::vector<std::string> pictures{"png", "jpg"};
  EXPECT_TRUE(CheckExtension(pictures, "x.png"));
  EXPECT_FALSE(CheckExtension(pictures, "x.PNG"));
  // Only the end of the path counts, so an extension on a folder does not match.
  EXPECT_FALSE(CheckExtension(pictures, "a.png/x"));
  EXPECT_TRUE(CheckExtension(std::nullopt, "x"));
}

TEST(PathHelper, LoaderUrlFollowsThePlatform) {
  using enum PlatformKind;
  // A path that already has a scheme, in upper or lower case, gets no second one. Backslashes
  // become slashes on Linux, while the Windows path keeps them behind the added header.
  const std::tuple<PlatformKind, const char*, const char*> cases[] = {
      {Linux, "HTTP://host\\a", "HTTP://host/a"},
      {Linux, "/data\\x", "file:///data/x"},
      {IOS, "file:///x", "file:///x"},
      {Android, "jar:file:/app!/assets/x", "jar:file:/app!/assets/x"},
      {Android, "/data/x", "file:///data/x"},
      {Windows, "C:\\a", "file:///C:\\a"},
  };
  for (const auto& [platform, path, url] : cases) {
    Platform::SetKind(platform);
    EXPECT_EQ(FormatPathHeader(path), url);
  }
}

TEST(PathHelper, ListsAndCopiesTreesThroughFilters) {
  const TempFolder temp;
  for (const char* name : {"z.txt", "z.txt.meta", "data/x.txt", "skip/y.bin"})
    temp.Write("a/" + std::string(name), name);

  // A folder's own files come before those of its subfolders.
  EXPECT_THAT(GetFileList(temp / "a", {".meta"}, {"/skip"}), ElementsAre(temp / "a/z.txt", temp / "a/data/x.txt"));
  EXPECT_EQ(SearchRecursively(temp / "a", "y.bin"), temp / "a/skip/y.bin");
  EXPECT_EQ(SearchRecursively(temp / "a", "none"), std::nullopt);

  // The copies below use relative paths, which depend on this process-wide setting.
  fs::current_path(temp.Path());
  CopyDirectory("a", "copy", {"skip"});
  EXPECT_THAT(FilesBelow("copy"), ElementsAre("z.txt", "data/x.txt"));

  CopyDirectoryEx("a", "top", false, "*.txt", SearchOption::TopDirectoryOnly);
  EXPECT_THAT(FilesBelow("top"), ElementsAre("z.txt"));
  // z.txt is already in the target and overwriting is off, so the copy throws instead of skipping
  // the file.
  EXPECT_THROW(CopyDirectoryEx("a", "top", false, "*.txt", SearchOption::AllDirectories), fs::filesystem_error);
  // The question mark stands for exactly one character, which z.txt and x.txt both satisfy.
  CopyDirectoryEx("a", "top", true, "?.txt", SearchOption::AllDirectories);
  EXPECT_THAT(FilesBelow("top"), ElementsAre("z.txt", "data/x.txt"));
}

TEST(PathHelper, ClearDirectoryKeepsNamedFilesAndFollowsNoLink) {
  const TempFolder temp;
  for (const char* name : {"tree/x", "tree/a/keep", "tree/a/y", "tree/b/c/z", "outside/precious"}) temp.Write(name, "");
  fs::create_directory_symlink(temp / "outside", temp / "tree/link");

  ClearDirectory(temp / "tree", {"keep"});
  // The kept file also keeps the folders above it, whereas b disappears together with its
  // subfolder. The linked folder's content survives because the link is not entered.
  EXPECT_THAT(FilesBelow(temp.Path()), ElementsAre("outside/precious", "tree/a/keep"));
  EXPECT_FALSE(fs::exists(temp / "tree/b"));

  // With no names to keep, the folder itself goes too.
  ClearDirectory(temp / "tree");
  EXPECT_FALSE(fs::exists(temp / "tree"));
}

}  // namespace
}  // namespace quillmoor
