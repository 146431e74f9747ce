/*
 * Runs the packer on small in-memory source trees and checks the files it yields, the folder they
 * are written to and the errors for sources it refuses. Pack turns one FileSet of paths and texts
 * into another, WriteFolder puts that on disk, and ReadFolder reads it back for comparison. Tests
 * that touch the disk stay below the fixture's folder.
 */
#include "pack/packer.hpp"

#include "engine/io/file.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

using PackerTest = WorldTest;

TEST_F(PackerTest, SourceFoldersDecideTheFilesOfThePackage) {
  // _frame.yaml, shared/piece.yaml and notes.md get no file of their own, while the one Lua source
  // yields two bundles.
  const FileSet sources = {{"package/settings.yaml", "layers: {Player: 8}"},
                           {"ui/UILauncher.yaml", "from: _frame"},
                           {"ui/_frame.yaml", "layer: Player"},
                           {"shared/piece.yaml", ""},
                           {"lua/gameMain.lua", ""},
                           {"config/gameVersion.csv", ""},
                           {"notes.md", "no importer knows this"}};
  const FileSet package = Pack(sources);

  EXPECT_THAT(package,
              ElementsAre(Key("android/android"), Key("android/configpackage_config.assetbundle"),
                          Key("android/luapackage_lua.assetbundle"), Key("android/luapackage_lua64.assetbundle"),
                          Key("android/manifestex"), Key("android/ui_uilauncher.assetbundle"), Key("builtin.bundle"),
                          Key("settings.yaml")));
  EXPECT_EQ(Pack(sources), package) << "an update must download only what changed";
}

TEST_F(PackerTest, PackingAgainRemovesOnlyTheBundlesThatAreGone) {
  WriteFolder(Pack({{"ui/Old.yaml", ""}}), folder / "out");
  ReplaceFile(folder / "out/mine.txt", "kept");
  // The same file name one folder further down must survive, so a name alone does not make a file
  // a leftover.
  ReplaceFile(folder / "out/other/android/ui_old.assetbundle", "of another package");
  const FileSet second = Pack({{"ui/New.yaml", ""}});
  WriteFolder(second, folder / "out");

  FileSet written = ReadFolder(folder / "out");
  // erase returns the number of entries removed, so this proves that the foreign file survived and
  // also clears it away for the exact comparison below.
  EXPECT_EQ(written.erase("mine.txt"), 1u);
  EXPECT_EQ(written.erase("other/android/ui_old.assetbundle"), 1u);
  EXPECT_EQ(written, second);
}

TEST_F(PackerTest, KnowsAnOutputThatTheNextPackingWouldTakeForSources) {
  ReplaceFile(folder / "game/ui/Shop.yaml", "");
  for (const char* inside : {"game", "game/", "game/out", "game/ui/../new/out/"}) {
    EXPECT_TRUE(IsReadWith(folder / inside, folder / "game/")) << inside;
  }
  // game-out only begins like game, game/../out leads outside again, and game/.out counts as apart
  // although it lies inside.
  for (const char* apart : {".", "game-out", "game/../out", "game/.out"}) {
    EXPECT_FALSE(IsReadWith(folder / apart, folder / "game")) << apart;
  }
}

TEST_F(PackerTest, RefusesWhatTheClientCouldNotTellApartOrRead) {
  // Bundle names are lowercase, so both files would claim the same one. The error names the
  // second.
  EXPECT_THAT(PackErrors({{"ui/Shop.yaml", ""}, {"ui/shop.yaml", ""}}), HasSubstr("ui/shop.yaml:1: its bundle would"));
  EXPECT_THAT(PackErrors({{"a/stone.materail.yaml", ""}}), HasSubstr("'materail' is no kind of asset"));
  EXPECT_THAT(PackErrors({{"scene/A.scene.yaml", "/Root:\ntag: x"}}), HasSubstr("scene/A.scene.yaml:2: a scene holds"));
  EXPECT_THAT(PackErrors({{"ui/A.yaml", "/Root:\n  - [x"}}), testing::StartsWith("ui/A.yaml:"));
  EXPECT_THAT(PackErrors({{"config/a.csv", ""}, {"config/a.json", ""}}), HasSubstr("config/a.json:1: "));

  std::string tower;
  // Each round wraps the text in one more child, 100 levels in all.
  for (int floor = 0; floor < 100; ++floor) tower = "{/Floor: " + tower + " }";
  EXPECT_THAT(PackErrors({{"ui/Tower.yaml", tower}}), HasSubstr("nested too deeply"));
}

}  // namespace
}  // namespace quillmoor::pack
